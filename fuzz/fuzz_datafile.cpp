// Fuzzes the data-file reader: any bytes decode, split into lines and read without a crash or
// hang, and what was read writes a text that reads back to the same values.
#include "pivora/formats/datafile.h"
#include "platform/codepage.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

void Clear(pivora::TDataFileFields &fields, pivora::TLRAList &list)
{
    fields = pivora::TDataFileFields();
    list.Clear();
    list.SetObjectCount(2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    pivora::TDataText text;
    text.SetText(platform::DecodeTextFile(bytes));

    pivora::TDataFileFields fields;
    pivora::TLRAList list;
    Clear(fields, list);
    text.Read(fields, list, nullptr);
    if (list.ObjectCount() < 1 || list.ObjectCount() > pivora::kMaxLRARows)
        __builtin_trap();

    platform::TMemoryGrid xyz(5, 1);
    pivora::TDataText rebuilt;
    rebuilt.Build(list, xyz, fields, {});
    pivora::TDataFileFields back;
    pivora::TLRAList backList;
    Clear(back, backList);
    if (rebuilt.Read(back, backList, nullptr) != pivora::TDataFileReadResult::Complete)
        __builtin_trap();
    if (!(back == fields) || backList.ObjectCount() != list.ObjectCount())
        __builtin_trap();
    return 0;
}
