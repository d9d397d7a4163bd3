/*
 * Resets the main window's values to an empty two-row part and shows the early end-of-file message
 * through the store's message service.
 */
#include "pivora/formats/datastore.h"

#include "platform/messages.h"

namespace pivora {

void TForm_DataStore::ClearAllData(TDataFileFields &fields, TLRAList &list)
{
    // The unit survives the reset, since TDataFileFields() would set millimetres.
    const bool millimeters = fields.Millimeters;
    fields = TDataFileFields();
    fields.Millimeters = millimeters;
    list.Clear();
    list.SetObjectCount(2);
}

void TForm_DataStore::ReportEarlyEndOfFile() const
{
    if (F_Messages)
        F_Messages->Inform(kDataFileMessageTitle, kEarlyEndOfFileMessage);
}

} // namespace pivora
