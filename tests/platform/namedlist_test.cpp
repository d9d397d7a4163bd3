// Named lists: lookups through the hash index answer what a scan of the list would, whatever the
// list went through (appends, renames, deletes, inserts, moves, resizing, copies).
#include "platform/namedlist.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A named item with nothing but its name, so Clear empties the name and AssignFrom copies only the
// name.
class TItem : public platform::TNamedItem {
public:
    void Clear() { SetName(QString()); }
    void AssignFrom(const TItem &outside) { SetName(outside.Name()); }
};

using TList = platform::TNamedList<TItem>;

// The rule the index stands for: first trimmed name equal without regard to case.
int Scan(const TList &list, QStringView name)
{
    // The probe is trimmed once here and each stored name inside the loop, so " Tubl " matches
    // "tubl".
    const QString wanted = name.trimmed().toString();
    for (int i = 0; i < list.ObjectCount(); ++i)
        if (QStringView(list.Objects(i)->NameRef()).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The names include case and space variants of one name, an empty name, a spaces-only name and
// non-ASCII letters differing in case. Many of them therefore share an answer.
const QStringList kNames = {"TUBL", "tubl", " Tubl ", "TBDI", "CLL10", "sm100", "", "  ", "Äbc", "äBC"};

TEST(NamedList, FindsTheFirstTrimmedNameWithoutRegardToCase)
{
    TList list;
    for (const char *name : {"TUBL", " tbdi", "Tubl", "CLL10\t"})
        list.Objects(list.Add())->SetName(QString::fromUtf8(name));
    // "  tubl " matches both TUBL at 0 and Tubl at 2; the lower index wins.
    EXPECT_EQ(list.FindListIndexByName(u"  tubl "), 0);
    EXPECT_EQ(list.FindListIndexByName(u"TBDI"), 1);
    EXPECT_EQ(list.FindListIndexByName(u"cll10"), 3);
    EXPECT_EQ(list.FindListIndexByName(u"SM11"), -1);
    list.Delete(0);
    // After deleting 0, Tubl moves from index 2 to 1, and the index must follow the shift.
    EXPECT_EQ(list.FindListIndexByName(u"TUBL"), 1);
    list.Objects(1)->SetName("SM11");
    // Renaming takes the old name out of the lookup.
    EXPECT_EQ(list.FindListIndexByName(u"tubl"), -1);
    EXPECT_EQ(list.FindListIndexByName(u"sm11"), 1);
    list.Clear();
    EXPECT_EQ(list.FindListIndexByName(u"SM11"), -1);
}

TEST(NamedList, EveryChangeLeavesTheSameAnswersAsAScan)
{
    // The fixed seed makes a failing step repeat on every run.
    std::mt19937 random(1234);
    // When n is 0, pick returns 0, so calls on an empty list still get index 0.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n - 1, 0))(random); };
    TList list;
    TList other;
    TItem loose;
    for (int step = 0; step < 4000; ++step) {
        const int n = list.ObjectCount();
        const QString name = kNames[pick(static_cast<int>(kNames.size()))];
        // Cases 0 to 2 all append, so the list tends to grow while the other changes act on it.
        switch (pick(11)) {
        case 0:
        case 1:
        case 2: list.Objects(list.Add())->SetName(name); break;
        case 3: list.Objects(pick(n))->SetName(name); break; // an empty list gives its default item
        case 4: list.Objects(n - 1)->SetName(name); break;
        // The index can be -1 or n, outside the list; lookups need only keep agreeing with the
        // scan afterwards.
        case 5: list.Delete(pick(n + 1) - (step % 2)); break;
        case 6: list.Delete(n - 1); break;
        case 7:
            if (list.Insert(pick(n + 1)))
                list.Objects(0)->SetName(name);
            break;
        case 8: list.Move(pick(n), pick(n)); break;
        case 9: list.SetObjectCount(pick(n + 3)); break;
        case 10:
            // On every seventh step the list is copied out, cleared and copied back; otherwise an
            // item from outside the list is added.
            if (step % 7 == 0) {
                other.AssignFrom(list);
                list.Clear();
                list.AssignFrom(other);
                other.Objects(0)->SetName(name); // the copy's items are not the list's
            } else {
                loose.SetName(name);
                list.Add(&loose);
            }
            break;
        }
        for (const QString &probe : kNames)
            ASSERT_EQ(list.FindListIndexByName(probe), Scan(list, probe)) << "step " << step;
    }
}

} // namespace
