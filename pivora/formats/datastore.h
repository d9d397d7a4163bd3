// The data store of the main window: it holds the current data text (the memo) and builds and
// reads it for the file commands, the undo stack and the changed-data test. It is never shown,
// so it is a plain object; the main window feeds it its values and takes the read ones back.
#pragma once

#include "pivora/formats/datafile.h"

namespace pivora {

class TForm_DataStore {
public:
    explicit TForm_DataStore(platform::IMessageService *messages = nullptr) : F_Messages(messages) {}

    static QString Caption() { return QStringLiteral("Invisible Data Storage"); }
    void SetMessages(platform::IMessageService *messages) { F_Messages = messages; }

    TDataText &Memo() { return F_Memo; }
    const TDataText &Memo() const { return F_Memo; }

    // The texts written where a row has no rotation, angle or radius.
    static QString Edit_Rzero() { return kZeroCellText; }
    static QString Edit_Azero() { return kZeroCellText; }
    static QString Edit_RadZero() { return kZeroCellText; }

    // Target cleared and filled with the data text.
    static void BuildDataToStringList(const TLRAList &list, const platform::ICellGrid &xyz,
                                      const TDataFileFields &fields, const TDataTextOptions &options,
                                      QStringList &target)
    {
        pivora::BuildDataToStringList(list, xyz, fields, options, target);
    }
    // The memo becomes the data text.
    void BuildSaveData(const TLRAList &list, const platform::ICellGrid &xyz, const TDataFileFields &fields,
                       const TDataTextOptions &options)
    {
        F_Memo.Build(list, xyz, fields, options);
    }
    // Reads the memo into the main window's values (after ClearAllData); a failing text shows its
    // message and stops there.
    TDataFileReadResult TransferDataToCalculator(TDataFileFields &fields, TLRAList &list) const
    {
        return F_Memo.Read(fields, list, F_Messages);
    }
    // Diameter and cut length 0, the general texts and notes empty, two empty bend rows; the unit
    // stays. The main window refreshes afterwards.
    static void ClearAllData(TDataFileFields &fields, TLRAList &list);
    // Shows the early end-of-file message.
    void ReportEarlyEndOfFile() const;

private:
    TDataText F_Memo;
    platform::IMessageService *F_Messages = nullptr;
};

} // namespace pivora
