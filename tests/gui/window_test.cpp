/*
 * Tests the quiz window's words, look, layout and behaviour by driving it with simulated typing,
 * clicks and pastes. A behaviour test brings the window to a known question or set of categories,
 * sends input, waits in PumpEventsUntil for the effect to show, and then compares the controls
 * with the generator's pool and expected answer. The waits matter because input takes effect
 * through the event loop, not at the call that sends it. The layout is held to one table in two
 * ways: as the tree of sizer items read back from the window, and as the pixels that LayoutGaps
 * measures between controls.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include "base_digits.h"
#include "icon_sizes.h"
#include "quiz_window.h"
#include "window_facts.h"
#include "window_layout.h"

namespace {

using numerant::BasePair;

// Tells whether an answer would look different in small letters: "1F" would, "255" would not.
bool HasLetter(const std::string& text) {
    // The parameter is an unsigned char because std::isalpha is undefined for negative values,
    // which a plain char may hold for bytes above 0x7F.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

// Works on its own copy, so the expected answer that a caller passes stays as the generator wrote
// it.
std::string InSmallLetters(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The words themselves, pinned once: every other test takes them from the
// program, and the desktop tests' keyboard_round.tsv is checked against
// them in keyboard_flow_test.cpp.
TEST(VerdictTest, SaysTheseWords) {
    struct Case {
        bool correct;
        std::string expectedAnswer;
        const char* words;
    };
    // The words for a right answer leave the answer out, which is why a later test may ask for
    // Verdict(true, "") without knowing the question.
    const Case cases[] = {
        {true, "FF", "Correct!"},
        {false, "255", "No, it's 255"},
        {false, "1Z", "No, it's 1Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUIFrame::Verdict(c.correct, c.expectedAnswer).utf8_string(), c.words);
    }
    // Eight digits are as long as an answer gets here, as for 255 in base 2. The last test brings
    // this same verdict onto the screen to see that it fits.
    EXPECT_EQ(GUIFrame::LongestVerdict().utf8_string(), "No, it's 11111111");
}

TEST_F(WindowTest, OpensAskingTheFirstDefaultQuestion) {
    EXPECT_EQ(m_window->GetTitle().utf8_string(), WindowFact("title"));
    // The style is compared as one number, so a flag gained or lost anywhere in it fails here; the
    // two checks that follow name flags that must be off.
    EXPECT_EQ(m_window->GetWindowStyleFlag(), 0x200C1C00L);
    EXPECT_FALSE(m_window->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(m_window->HasFlag(wxMAXIMIZE_BOX));
    // The width may exceed the table's figure, while the height must match it exactly.
    EXPECT_GE(m_window->GetSize().x, WindowFactNumber("min_width"));
    EXPECT_EQ(m_window->GetSize().y, WindowFactNumber("height"));
    const wxRect screen(wxGetDisplaySize());
    const wxRect frame = m_window->GetRect();
    // The halves are taken as doubles and one pixel is allowed, since a whole-pixel position
    // cannot centre every width: a frame 501 wide on a screen 1280 wide can start at 389, which
    // puts its middle at 639.5 instead of 640.
    EXPECT_NEAR(frame.x + frame.width / 2.0, screen.width / 2.0, 1.0);
    EXPECT_NEAR(frame.y + frame.height / 2.0, screen.height / 2.0, 1.0);

    const int defaultPoints = wxNORMAL_FONT->GetPointSize();
    EXPECT_EQ(m_window->m_questionLabel->GetFont().GetPointSize(), 15);
    EXPECT_EQ(m_window->m_resultLabel->GetFont().GetPointSize(), 15);
    EXPECT_EQ(m_window->m_enterButton->GetFont().GetPointSize(), 15);
    EXPECT_EQ(m_window->m_nextButton->GetFont().GetPointSize(), 15);
    EXPECT_EQ(m_window->m_answerText->GetFont().GetPointSize(), 20);
    EXPECT_EQ(m_window->m_categoryList->GetFont().GetPointSize(), defaultPoints);
    EXPECT_EQ(m_window->m_allButton->GetFont().GetPointSize(), defaultPoints);

    wxCheckListBox* list = m_window->m_categoryList;
    // Fatal if it fails, because the loop below uses the list's indices on the program's own table
    // of categories.
    ASSERT_EQ(list->GetCount(), numerant::kConversionCategories.size());
    for (unsigned index = 0; index < list->GetCount(); ++index) {
        EXPECT_EQ(list->GetString(index), numerant::kConversionCategories[index].label);
    }
    // The pool is compared as a vector, so the order of its pairs counts as well as their
    // presence.
    const std::vector<BasePair> defaultPool = PoolOfCategories(DefaultCategoryIndices());
    EXPECT_EQ(CheckedCategories(), DefaultCategoryIndices());
    // The labels are read off the list and held to the fact table, so a default set that moved to
    // other entries shows up even if the helper's indices moved with it.
    std::vector<std::string> checkedLabels;
    for (const unsigned index : CheckedCategories()) {
        checkedLabels.push_back(list->GetString(index).utf8_string());
    }
    EXPECT_EQ(checkedLabels, WindowFactWords("default_categories"));
    EXPECT_EQ(m_window->m_generator.m_pool, defaultPool);

    EXPECT_TRUE(m_window->m_nextButton->IsEnabled());
    EXPECT_FALSE(m_window->m_enterButton->IsEnabled());
    EXPECT_TRUE(m_window->m_answerText->IsEnabled());
    EXPECT_TRUE(m_window->m_answerText->IsEmpty());
    EXPECT_TRUE(m_window->m_resultLabel->GetLabel().empty());

    const auto& generator = m_window->m_generator;
    // The first question is drawn from the pool, so the test cannot name it in advance. It checks
    // that the pair is one of the pool's and that the label is built from the same number and
    // bases that the generator holds.
    const BasePair asked{generator.m_fromBase, generator.m_toBase};
    EXPECT_NE(std::find(defaultPool.begin(), defaultPool.end(), asked), defaultPool.end());
    EXPECT_EQ(m_window->m_questionLabel->GetLabel(),
              numerant::QuestionText(generator.m_shownNumber, asked.from, asked.to));
}

// The controls by the names that window_layout.tsv gives them.
std::vector<std::pair<std::string, wxWindow*>> NamedControls(QuizWindow* window) {
    // The names must be spelled as in the table, because both the read-back of the sizers and
    // LayoutGaps look controls up by them. A control added to the window needs an entry here, or
    // it is reported as none of the controls.
    return {{"m_categoryList", window->m_categoryList},   {"m_allButton", window->m_allButton},
            {"m_defaultButton", window->m_defaultButton}, {"m_noneButton", window->m_noneButton},
            {"m_questionLabel", window->m_questionLabel}, {"m_answerText", window->m_answerText},
            {"m_enterButton", window->m_enterButton},     {"m_resultLabel", window->m_resultLabel},
            {"m_nextButton", window->m_nextButton}};
}

// A null sizer or one of another kind yields a text instead of a crash, so it turns up in the
// compared rows.
std::string OrientationOf(const wxSizer* sizer) {
    const auto* box = dynamic_cast<const wxBoxSizer*>(sizer);
    if (box == nullptr) {
        return "a sizer that is not a box";
    }
    return box->GetOrientation() == wxHORIZONTAL ? "horizontal" : "vertical";
}

// The live items under `sizer`, written as the table writes them.
void ReadBackItems(QuizWindow* window, wxSizer* sizer, const std::string& path,
                   std::vector<LayoutItem>& items) {
    int place = 0;
    for (wxSizerItem* live : sizer->GetChildren()) {
        LayoutItem item;
        // Places count from 1, and the frame's own path is left out of its children's: the first
        // item inside the frame sizer's second item gets the path "2.1".
        item.path = (path == LayoutItem::kFramePath ? "" : path + ".") + std::to_string(++place);
        item.proportion = live->GetProportion();
        item.flags = live->GetFlag();
        item.border = live->GetBorder();
        if (live->IsSizer()) {
            item.holds = OrientationOf(live->GetSizer());
        } else if (live->IsWindow()) {
            // Stands unless a control below matches, so a stray window in a sizer shows as a row
            // of its own.
            item.holds = "a window that is none of the controls";
            for (const auto& [name, control] : NamedControls(window)) {
                if (control == live->GetWindow()) {
                    item.holds = name;
                }
            }
        } else {
            item.holds = "a spacer";
        }
        // An item goes in before what it holds, so the rows come out parent first and then depth
        // first. The table must list them in that order too, since the two are compared as text.
        items.push_back(item);
        if (live->IsSizer()) {
            // The path handed down belongs to the local item, not to its copy in the vector, which
            // may move its elements while the recursion adds to it.
            ReadBackItems(window, live->GetSizer(), item.path, items);
        }
    }
}

// Joins the rows into one string because googletest prints a line-by-line difference for strings
// of several lines.
std::string RowsOf(const std::vector<LayoutItem>& items) {
    std::ostringstream rows;
    for (const LayoutItem& item : items) {
        rows << item << '\n';
    }
    return rows.str();
}

// The sizers hold what the table says, item by item; a difference shows as
// the rows that differ.
TEST_F(WindowTest, SizersHoldTheLayoutsItems) {
    wxSizer* frameSizer = m_window->GetSizer();
    ASSERT_NE(frameSizer, nullptr);
    // The frame's sizer is entered by hand, since ReadBackItems lists only what lies under the
    // sizer it is given.
    std::vector<LayoutItem> live{{LayoutItem::kFramePath, OrientationOf(frameSizer)}};
    ReadBackItems(m_window, frameSizer, LayoutItem::kFramePath, live);
    EXPECT_EQ(RowsOf(live), RowsOf(ReadWindowLayout()));
}

// One axis of the window, with the names of its edges.
struct Axis {
    bool horizontal;
    int Near(const wxRect& rect) const { return horizontal ? rect.x : rect.y; }
    // One past the last pixel, because wxRect's right and bottom are inclusive: a rectangle at 10
    // that is 100 wide has its right at 109 and its far edge at 110. The gap to a neighbour is
    // then a plain difference, 0 when they touch.
    int Far(const wxRect& rect) const {
        return horizontal ? rect.GetRight() + 1 : rect.GetBottom() + 1;
    }
    int NearBorder(const LayoutItem& item) const {
        return item.BorderOn(horizontal ? wxLEFT : wxTOP);
    }
    int FarBorder(const LayoutItem& item) const {
        return item.BorderOn(horizontal ? wxRIGHT : wxBOTTOM);
    }
    // Looks at the flag of this axis alone, so an item centred vertically does not count as
    // centred when its horizontal place is checked.
    bool Centres(const LayoutItem& item) const {
        const int centre = horizontal ? wxALIGN_CENTER_HORIZONTAL : wxALIGN_CENTER_VERTICAL;
        return (item.flags & centre) != 0;
    }
    const char* NearEdge() const { return horizontal ? "left" : "top"; }
    const char* FarEdge() const { return horizontal ? "right" : "bottom"; }
};

// Where the table puts each control, measured on the window: each control as
// far from its neighbours and from its sizer's edges as their borders make,
// as wide or centred as its flags say, and the room its sizer shares out
// shared by the proportions. The sizers' own rectangles are read from the
// live sizers, and each is held to its parent the same way, up to the client
// area.
class LayoutGaps {
public:
    // Keeps the layout as its own copy, which must stay unchanged while a check runs because Share
    // points into it. The window is not owned and must outlive this object.
    LayoutGaps(QuizWindow* window, std::vector<LayoutItem> layout)
        : m_window(window), m_layout(std::move(layout)) {}

    /// What stands off the table, one line each; empty if nothing does.
    std::vector<std::string> Faults() {
        // Starting from an empty list lets a caller measure again and again while the window
        // settles, without faults from an earlier look staying behind.
        m_faults.clear();
        for (const LayoutItem& sizer : m_layout) {
            if (sizer.IsSizer()) {
                CheckSizer(sizer);
            }
        }
        return m_faults;
    }

private:
    // An item's length along its sizer, borders included, and the least
    // that the sizer would give it.
    struct Share {
        // Points into m_layout, so a Share is good only within the check that made it.
        const LayoutItem* item;
        int length;
        int least;
    };

    std::string Name(const LayoutItem& item) const {
        if (item.IsFrameSizer()) {
            return "the client area";
        }
        return item.IsSizer() ? "sizer " + item.path : item.holds;
    }

    // Follows a path such as "2.1" from the frame's sizer: item 2, then item 1 of the sizer it
    // holds. When a step leads nowhere, both pointers become null and stay so for the rest of the
    // path, so the result is null. The frame's own sizer has no item, and callers deal with it
    // before they come here.
    wxSizerItem* LiveItem(const LayoutItem& item) const {
        wxSizer* sizer = m_window->GetSizer();
        wxSizerItem* live = nullptr;
        std::istringstream places(item.path);
        for (std::string place; std::getline(places, place, '.');) {
            const std::size_t index = std::stoul(place) - 1;
            live =
                sizer != nullptr && index < sizer->GetItemCount() ? sizer->GetItem(index) : nullptr;
            sizer = live != nullptr ? live->GetSizer() : nullptr;
        }
        return live;
    }

    // Gives rectangles in the client area's coordinates. A control's GetRect is relative to its
    // parent, so the comparison holds for controls that are direct children of the frame; one
    // inside a panel would need its position translated. If nothing is found, the fault is
    // recorded and an empty rectangle returned, from which further faults may follow.
    wxRect RectOf(const LayoutItem& item) {
        if (item.IsFrameSizer()) {
            return wxRect(m_window->GetClientSize());
        }
        if (item.IsSizer()) {
            wxSizerItem* live = LiveItem(item);
            if (live == nullptr || !live->IsSizer()) {
                m_faults.push_back("no sizer at " + item.path);
                return wxRect();
            }
            return wxRect(live->GetSizer()->GetPosition(), live->GetSizer()->GetSize());
        }
        for (const auto& [name, control] : NamedControls(m_window)) {
            if (name == item.holds) {
                return control->GetRect();
            }
        }
        m_faults.push_back("no control " + item.holds);
        return wxRect();
    }

    // Both lengths include the item's borders, as GetMinSizeWithBorder does, so they can be
    // compared directly. Without a live item the least is 0 and the item counts as having taken a
    // share.
    Share ShareOf(const LayoutItem& item, const Axis& along, int from, int to) const {
        const wxSizerItem* live = LiveItem(item);
        const wxSize least = live != nullptr ? live->GetMinSizeWithBorder() : wxSize();
        return {&item, to - from, along.horizontal ? least.x : least.y};
    }

    // Along its sizer's axis, an item begins where the one before it ends,
    // each with its borders; a sizer with room to share ends with its last
    // item. A shaped item keeps its aspect in its share, centred.
    void CheckSizer(const LayoutItem& sizer) {
        const Axis along{sizer.IsHorizontal()};
        const Axis across{!along.horizontal};
        const wxRect room = RectOf(sizer);
        // These three describe where the last placed item ended: its name for messages, its far
        // edge, and the border it wants beyond that edge. They begin at the sizer's own near edge,
        // which asks for no border.
        std::string before = "the " + std::string(along.NearEdge()) + " of " + Name(sizer);
        int edge = along.Near(room);
        int border = 0;
        // Set once an item with a proportion is met. Without one, the sizer may have room left
        // over after its last item, so its far end is not checked.
        bool shares = false;
        // A shaped item is held back here, because it may be smaller than its share and its own
        // edges do not tell where the share ends. That is known only when the next item, or the
        // end of the sizer, is reached.
        const LayoutItem* shaped = nullptr;
        int shapedFrom = 0;
        std::vector<Share> lengths;
        // Checks the held item inside its share, now that the end is known, and records the length
        // of the share rather than that of the item.
        const auto placeShaped = [&](int to) {
            CheckWithin(*shaped, RectOf(*shaped), along, shapedFrom, to,
                        "its share of " + Name(sizer));
            lengths.push_back(ShareOf(*shaped, along, shapedFrom, to));
            shaped = nullptr;
        };
        for (const LayoutItem& item : m_layout) {
            // Takes the sizer's direct children in the table's order, which must be their order on
            // screen for the running edge to make sense.
            if (item.IsFrameSizer() || item.ParentPath() != sizer.path) {
                continue;
            }
            shares = shares || item.proportion > 0;
            const wxRect rect = RectOf(item);
            // Across the sizer, an item has the sizer's whole breadth to itself, so this check
            // needs no neighbours and covers shaped items too.
            CheckWithin(item, rect, across, across.Near(room), across.Far(room), Name(sizer));
            if ((item.flags & wxSHAPED) != 0) {
                shaped = &item;
                // The share begins where the previous item's far border ends, before the shaped
                // item's own near border.
                shapedFrom = edge + border;
                continue;
            }
            // Where this item's share begins, its near border included. After a shaped item that
            // is also where the shaped one's share ends, so there is no gap between borders left
            // to check.
            const int start = along.Near(rect) - along.NearBorder(item);
            if (shaped != nullptr) {
                placeShaped(start);
            } else {
                // Borders of neighbours add up and do not overlap: after a far edge at 80 with a
                // border of 5, an item with a near border of 5 must begin at 90.
                CheckGap(before, "the " + std::string(along.NearEdge()) + " of " + Name(item),
                         along.Near(rect) - edge, border + along.NearBorder(item));
            }
            before = "the " + std::string(along.FarEdge()) + " of " + Name(item);
            edge = along.Far(rect);
            border = along.FarBorder(item);
            // An item at 100 that is 50 long with borders of 5 has its start at 95 and its edge at
            // 150, which makes a length of 60.
            lengths.push_back(ShareOf(item, along, start, edge + border));
        }
        // A shaped item in last place has no successor to end its share, so the sizer's far edge
        // ends it.
        if (shaped != nullptr && shares) {
            placeShaped(along.Far(room));
        } else if (shaped == nullptr && shares) {
            CheckGap(before, "the " + std::string(along.FarEdge()) + " of " + Name(sizer),
                     along.Far(room) - edge, border);
        }
        CheckShares(sizer, lengths);
    }

    // Exact to the pixel, since borders are whole pixels and involve no division. The two names
    // serve the message only.
    void CheckGap(const std::string& from, const std::string& to, int gap, int borders) {
        if (gap != borders) {
            m_faults.push_back(from + " to " + to + ": " + std::to_string(gap) +
                               " px, where the borders make " + std::to_string(borders));
        }
    }

    // Between `from` and `to` on one axis: the item fills the room inside its
    // borders if it expands, stands centred in it if it is centred, else at
    // its start.
    void CheckWithin(const LayoutItem& item, const wxRect& rect, const Axis& axis, int from, int to,
                     const std::string& room) {
        // Gaps are measured from the room's ends to the item, borders included. In a room from 0
        // to 100, an item from 20 to 80 has gaps of 20 and 20: right if it is centred with borders
        // of 5, wrong if it expands, which needs 5 and 5.
        const int nearGap = axis.Near(rect) - from;
        const int farGap = to - axis.Far(rect);
        const int nearBorder = axis.NearBorder(item);
        const int farBorder = axis.FarBorder(item);
        bool fits = nearGap >= nearBorder && farGap >= farBorder;
        const char* how = "at the start";
        // Expanding is tested first and so wins over a centring flag, as a filled room leaves
        // nothing to centre in.
        if ((item.flags & wxEXPAND) != 0) {
            fits = nearGap == nearBorder && farGap == farBorder;
            how = "filling it";
        } else if (axis.Centres(item)) {
            // One pixel of difference is allowed because an odd remainder cannot be halved: 50 px
            // in a room of 101 without borders leaves 25 and 26.
            fits = fits && std::abs((nearGap - nearBorder) - (farGap - farBorder)) <= 1;
            how = "centred";
        } else {
            // At the start, only the near gap is exact; the far one may be any size that keeps the
            // border.
            fits = fits && nearGap == nearBorder;
        }
        if (!fits) {
            m_faults.push_back(Name(item) + " stands " + std::to_string(nearGap) + " px from the " +
                               axis.NearEdge() + " and " + std::to_string(farGap) +
                               " px from the " + axis.FarEdge() + " of " + room +
                               ", where its borders of " + std::to_string(nearBorder) + " and " +
                               std::to_string(farBorder) + " put it " + how);
        }
    }

    // The items that take a share of the room get lengths in the ratio of
    // their proportions, each to a pixel of rounding, except those held at
    // the least they need.
    void CheckShares(const LayoutItem& sizer, const std::vector<Share>& lengths) {
        std::vector<Share> shared;
        for (const Share& share : lengths) {
            // An item at its least length is left out, since the sizer gives it that much whatever
            // its proportion says, and it would spoil the ratio of the others.
            if (share.item->proportion > 0 && share.length > share.least) {
                shared.push_back(share);
            }
        }
        // The tolerance, in pixels per unit of proportion, grows with the number of items that
        // share. For two items with proportions 2 and 1, lengths of 200 and 101 give 100 and 101
        // and pass, while 200 and 110 give 100 and 110 and fail.
        const double rounding = static_cast<double>(shared.size());
        for (const Share& share : shared) {
            // There is a first element whenever this loop runs. Every item is measured against it,
            // so a wrong first one shows as faults on the others.
            const Share& first = shared.front();
            const double perShare = static_cast<double>(share.length) / share.item->proportion;
            const double firstPerShare = static_cast<double>(first.length) / first.item->proportion;
            if (std::abs(perShare - firstPerShare) > rounding) {
                m_faults.push_back(Name(sizer) + " gives " + Name(*first.item) + " " +
                                   std::to_string(first.length) + " px and " + Name(*share.item) +
                                   " " + std::to_string(share.length) +
                                   " px, where their proportions are " +
                                   std::to_string(first.item->proportion) + " and " +
                                   std::to_string(share.item->proportion));
            }
        }
    }

    QuizWindow* m_window;
    std::vector<LayoutItem> m_layout;
    std::vector<std::string> m_faults;
};

// The table seen on the window: among others the list 5 px below the client
// area's top, 10 px between the buttons All, Default and None, and the answer
// field's share of its row twice the Enter button's.
TEST_F(WindowTest, ControlsStandWhereTheLayoutPutsThem) {
    LayoutGaps gaps(m_window, ReadWindowLayout());
    // Declared outside the wait so that the last measurement is still there for the message when
    // the wait runs out. The wait's own result is not needed, as the check at the end looks at
    // this list.
    std::vector<std::string> faults;
    // The answer field's height is fitted to its font once GTK has styled it.
    PumpEventsUntil([&] {
        faults = gaps.Faults();
        return faults.empty();
    });
    std::ostringstream lines;
    for (const std::string& fault : faults) {
        lines << "\n  " << fault;
    }
    EXPECT_TRUE(faults.empty()) << "not where window_layout.tsv puts them:" << lines.str();
}

TEST_F(WindowTest, CarriesEveryIconImage) {
    const wxIconBundle icons = m_window->GetIcons();
    // Fatal on a mismatch, because the loop indexes kIconSizes by the bundle's count. The images
    // must be square and in the order of that table.
    ASSERT_EQ(icons.GetIconCount(), std::size(kIconSizes));
    for (size_t i = 0; i < icons.GetIconCount(); ++i) {
        EXPECT_EQ(icons.GetIconByIndex(i).GetWidth(), kIconSizes[i]);
        EXPECT_EQ(icons.GetIconByIndex(i).GetHeight(), kIconSizes[i]);
    }
}

TEST_F(WindowTest, TypingAdmitsOnlyTheDigitsOfTheTargetBase) {
    struct Filter {
        int base;
        const char* typed;
        const char* admitted;
    };
    // Each typed string ends in a digit that its base admits, so the wanted text is complete only
    // after the refused keys before it have been dealt with. In base 2 the 0 and 1 at the front
    // and the 1 at the end make "011". Letters stay in the case they were typed in.
    for (const Filter& filter :
         {Filter{2, "0123456789aAzZ!.-+ 1", "011"},
          Filter{10, "0123456789aAfFzZ!,_9", "01234567899"},
          Filter{16, "09afAFgGzZ!?x0", "09afAF0"}, Filter{36, "09azAZ!#. z", "09azAZz"}}) {
        AskWith({10, filter.base});
        SimulateTyping(filter.typed);
        EXPECT_TRUE(PumpEventsUntil([&] {
            return m_window->m_answerText->GetValue() == filter.admitted;
        })) << "base "
            << filter.base << " admitted \"" << m_window->m_answerText->GetValue() << "\"";
    }
}

// Every printable ASCII character against every base, as a key brings it to
// the answer field: its key going down, which the filter judges first on GTK,
// then its character. Whatever gets past the field's validator reaches the
// field's own handlers, where the toolkit's entry would write it; the test
// above shows that real typing writes what gets there.
TEST_F(WindowTest, EachBaseAdmitsItsDigitsAndRefusesEveryOtherPrintableCharacter) {
    wxTextCtrl* field = m_window->m_answerText;
    bool reached = false;
    // Kept in a named variable because Unbind recognises a functor by the object that was given to
    // Bind; a second lambda with the same body would not match.
    const auto reach = [&reached](wxKeyEvent& event) {
        reached = true;
        event.Skip();
    };
    field->Bind(wxEVT_KEY_DOWN, reach);
    field->Bind(wxEVT_CHAR, reach);
    // ProcessEvent handles the event before it returns, so the flag can be read at once without
    // pumping events. It is cleared first, or a refused key would inherit the answer of the one
    // before.
    const auto passes = [&](wxEventType type, char32_t c) {
        wxKeyEvent key(type);
        key.SetEventObject(field);
        key.m_keyCode = static_cast<long>(c);
        key.m_uniChar = static_cast<wxChar>(c);
        // GTK's key value of a printable ASCII character is its code.
        key.m_rawCode = c;
        reached = false;
        field->GetEventHandler()->ProcessEvent(key);
        return reached;
    };
    for (int base = numerant::kMinBase; base <= numerant::kMaxBase; ++base) {
        AskWith({10, base});
        std::string admitted;
        std::string digits;
        for (char32_t c = U' '; c <= U'~'; ++c) {
            // The character event is sent only if the key going down got through, so a character
            // is admitted when it passes both stages.
            if (passes(wxEVT_KEY_DOWN, c) && passes(wxEVT_CHAR, c)) {
                admitted += static_cast<char>(c);
            }
            // The wanted set comes from DigitValue and not from a list written here, so base 16
            // must admit both 'a' and 'A', and a character whose value is not below the base must
            // be refused.
            if (DigitValue(c, SmallLetters::kAllowed) < base) {
                digits += static_cast<char>(c);
            }
        }
        EXPECT_EQ(admitted, digits) << "base " << base;
    }
    // The handlers write to a local variable, so they must be gone before it is.
    field->Unbind(wxEVT_KEY_DOWN, reach);
    field->Unbind(wxEVT_CHAR, reach);
}

TEST_F(WindowTest, EnterIsEnabledExactlyWhileTheFieldHoldsText) {
    AskWith({16, 10});
    SimulateTyping("7");
    EXPECT_TRUE(PumpEventsUntil([this] { return m_window->m_enterButton->IsEnabled(); }));
    SimulateKey(WXK_BACK);
    // Both conditions sit in one wait, so the test does not depend on which of them comes true
    // first.
    EXPECT_TRUE(PumpEventsUntil([this] {
        return m_window->m_answerText->IsEmpty() && !m_window->m_enterButton->IsEnabled();
    }));
}

TEST_F(WindowTest, JudgesTheAnswerWithReturnOrTheEnterButton) {
    // The answer is a function of the expected one because the question is drawn at random. An
    // empty answer can be given only with Return, as the Enter button is disabled while the field
    // is empty.
    struct Judgement {
        const char* what;
        std::string (*answer)(const std::string& expected);
        bool byButton;
        bool correct;
    };
    const Judgement judgements[] = {
        {"right answer, Return", [](const std::string& e) { return e; }, false, true},
        {"right answer, button", [](const std::string& e) { return e; }, true, true},
        {"small letters", [](const std::string& e) { return InSmallLetters(e); }, true, true},
        {"leading zero", [](const std::string& e) { return "0" + e; }, false, false},
        {"wrong digit",
         [](const std::string& e) {
             // Changes the last digit to one that is sure to differ and that base 16 still admits:
             // "1F" becomes "11" and "21" becomes "22".
             return e.substr(0, e.size() - 1) + (e.back() == '1' ? "2" : "1");
         },
         true, false},
        {"empty field, Return", [](const std::string&) { return std::string(); }, false, false},
    };
    for (const Judgement& judgement : judgements) {
        SCOPED_TRACE(judgement.what);
        AskWith({10, 16});
        // Draws again until the answer has a letter; with one like "42" the small-letter case
        // would type the very same text and prove nothing.
        while (!HasLetter(m_window->m_generator.m_expectedAnswer)) {
            m_window->NewQuestion();
        }
        const std::string expected = m_window->m_generator.m_expectedAnswer;
        const std::string answer = judgement.answer(expected);
        SimulateTyping(answer.c_str());
        // The whole answer must be in the field before it is judged, or a slow key would turn a
        // right answer into a wrong one.
        ASSERT_TRUE(PumpEventsUntil([&] { return m_window->m_answerText->GetValue() == answer; }));
        if (judgement.byButton) {
            // A click on a button that is still disabled would be lost, and the wait for the
            // verdict would then run out.
            ASSERT_TRUE(PumpEventsUntil([this] { return m_window->m_enterButton->IsEnabled(); }));
            SimulateClick(m_window->m_enterButton);
        } else {
            SimulateKey(WXK_RETURN);
        }
        ASSERT_TRUE(PumpEventsUntil([this] { return Judged(); }));
        EXPECT_EQ(m_window->m_resultLabel->GetLabel(),
                  GUIFrame::Verdict(judgement.correct, expected));
        // Judging leaves the text as typed; small letters are accepted but not rewritten.
        EXPECT_EQ(m_window->m_answerText->GetValue(), answer);
    }
}

TEST_F(WindowTest, PastedAnswersAreJudgedAsTheyStand) {
    struct Paste {
        std::string (*text)(const std::string& expected);
        bool correct;
    };
    // A paste may bring characters that typing could not, and they stay in the field and count:
    // one space before the right answer makes it wrong. The third text holds UTF-8 bytes, so the
    // strings are converted with FromUTF8 below.
    const Paste pastes[] = {
        {[](const std::string& e) { return e; }, true},
        {[](const std::string& e) { return " " + e; }, false},
        {[](const std::string& e) { return e + "\xC3\xBF\xE2\x82\xAC"; }, false},
        {[](const std::string&) { return std::string("-1.5e3 <>&"); }, false},
    };
    for (const Paste& paste : pastes) {
        AskWith({16, 10});
        const std::string expected = m_window->m_generator.m_expectedAnswer;
        const wxString text = wxString::FromUTF8(paste.text(expected));
        SCOPED_TRACE(text.utf8_string());
        SimulatePaste(text);
        ASSERT_TRUE(PumpEventsUntil([&] { return m_window->m_answerText->GetValue() == text; }))
            << "the field holds \"" << m_window->m_answerText->GetValue() << "\"";
        SimulateKey(WXK_RETURN);
        ASSERT_TRUE(PumpEventsUntil([this] { return Judged(); }));
        EXPECT_EQ(m_window->m_resultLabel->GetLabel(), GUIFrame::Verdict(paste.correct, expected));
    }
}

#ifdef __WXMSW__
// A paste that fills the field to its limit, then one that the field's filter
// would cut: the second goes in whole after the first.
TEST_F(WindowTest, APasteIntoAFullFieldKeepsWhatWasThere) {
    wxTextCtrl* field = m_window->m_answerText;
    // Asks the control for its limit instead of assuming one. The limit counts UTF-16 units, and
    // the digit used to fill the field takes one unit each.
    const auto limit = static_cast<std::size_t>(
        SendMessageW(static_cast<HWND>(field->GetHWND()), EM_GETLIMITTEXT, 0, 0));
    const wxString full(wxUniChar('1'), limit);
    SimulatePaste(full);
    ASSERT_TRUE(PumpEventsUntil([&] { return field->GetValue() == full; }))
        << "the field holds " << field->GetValue().length() << " characters of " << limit;
    const wxString foreign = wxString::FromUTF8("x\xC3\xBF");
    SimulatePaste(foreign);
    // The new text must follow the old without a character lost from either. The message shows
    // lengths and a short beginning, since the whole text would be too long to read.
    EXPECT_TRUE(PumpEventsUntil([&] { return field->GetValue() == full + foreign; }))
        << "the field holds " << field->GetValue().length() << " characters, beginning \""
        << field->GetValue().Left(8) << "\"";
}
#endif

TEST_F(WindowTest, NextAfterAVerdictAsksAgain) {
    // Judged with the field empty, then with an answer typed: only the typed
    // one shows that Next empties the field.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed answer" : "empty field");
        if (typed) {
            const std::string answer = m_window->m_generator.m_expectedAnswer;
            SimulateTyping(answer.c_str());
            ASSERT_TRUE(
                PumpEventsUntil([&] { return m_window->m_answerText->GetValue() == answer; }));
        }
        SimulateKey(WXK_RETURN);
        ASSERT_TRUE(PumpEventsUntil([this] { return Judged(); }));
        const wxString verdict = m_window->m_resultLabel->GetLabel();
        // The typed answer is the right one and the empty field a wrong one, so `typed` is also
        // the verdict to expect. This must be compared before the click on Next, which replaces
        // the expected answer.
        EXPECT_EQ(verdict, GUIFrame::Verdict(typed, m_window->m_generator.m_expectedAnswer));

        SimulateClick(m_window->m_nextButton);
        ASSERT_TRUE(PumpEventsUntil([this] {
            return m_window->m_answerText->IsEnabled() &&
                   m_window->m_resultLabel->GetLabel().empty();
        }));
        EXPECT_TRUE(m_window->m_answerText->IsEmpty())
            << "the field holds \"" << m_window->m_answerText->GetValue() << "\"";
        EXPECT_FALSE(m_window->m_enterButton->IsEnabled());
        // The user can type the next answer without clicking the field, and the second round of
        // this loop depends on that.
        EXPECT_TRUE(
            PumpEventsUntil([this] { return wxWindow::FindFocus() == m_window->m_answerText; }));
        const auto& generator = m_window->m_generator;
        EXPECT_EQ(m_window->m_questionLabel->GetLabel(),
                  numerant::QuestionText(generator.m_shownNumber, generator.m_fromBase,
                                         generator.m_toBase));
    }
}

TEST_F(WindowTest, CategoryButtonsRebuildThePoolAndLeaveTheQuestion) {
    const wxString question = m_window->m_questionLabel->GetLabel();
    const std::vector<unsigned> all = AllCategoryIndices();

    // None comes first because Next is enabled when the window opens. Only after it has been
    // disabled does the wait for it to be enabled show that the click on All took effect.
    SimulateClick(m_window->m_noneButton);
    ASSERT_TRUE(PumpEventsUntil([this] { return !m_window->m_nextButton->IsEnabled(); }));
    EXPECT_TRUE(CheckedCategories().empty());
    EXPECT_TRUE(m_window->m_generator.m_pool.empty());

    SimulateClick(m_window->m_allButton);
    ASSERT_TRUE(PumpEventsUntil([this] { return m_window->m_nextButton->IsEnabled(); }));
    EXPECT_EQ(CheckedCategories(), all);
    EXPECT_EQ(m_window->m_generator.m_pool, PoolOfCategories(all));

    SimulateClick(m_window->m_defaultButton);
    // Next is already enabled after All, so it cannot show that this click arrived; the wait is
    // for the checked entries themselves.
    ASSERT_TRUE(
        PumpEventsUntil([this] { return CheckedCategories() == DefaultCategoryIndices(); }));
    EXPECT_EQ(m_window->m_generator.m_pool, PoolOfCategories(DefaultCategoryIndices()));
    EXPECT_TRUE(m_window->m_nextButton->IsEnabled());

    // The question drawn at the start is still open: its text is unchanged, the field still takes
    // an answer and no verdict has appeared.
    EXPECT_EQ(m_window->m_questionLabel->GetLabel(), question);
    EXPECT_TRUE(m_window->m_answerText->IsEnabled());
    EXPECT_TRUE(m_window->m_resultLabel->GetLabel().empty());
}

TEST_F(WindowTest, ToggledEntriesBuildThePoolInListOrder) {
    const wxString question = m_window->m_questionLabel->GetLabel();
    SimulateClick(m_window->m_noneButton);
    ASSERT_TRUE(PumpEventsUntil([this] { return CheckedCategories().empty(); }));

    ToggleCategory(14);
    EXPECT_EQ(m_window->m_generator.m_pool, (std::vector<BasePair>{{16, 10}}));
    EXPECT_TRUE(m_window->m_nextButton->IsEnabled());
    ToggleCategory(10);
    // Entry 14 was checked before entry 10, yet the pair of 10 stands first: the pool follows the
    // list and not the order of the clicks.
    EXPECT_EQ(m_window->m_generator.m_pool, (std::vector<BasePair>{{10, 16}, {16, 10}}));
    ToggleCategory(20);
    EXPECT_EQ(m_window->m_generator.m_pool, PoolOfCategories({10, 14, 20}));
    ToggleCategory(3);
    EXPECT_EQ(m_window->m_generator.m_pool, PoolOfCategories({3, 10, 14, 20}));

    // Selecting an entry by its label is not toggling it.
    const auto poolBefore = m_window->m_generator.m_pool;
    ClickEntry(5, 60);
    // Waiting for the selection shows that the click was handled. Without it, the two checks below
    // would pass simply because nothing had happened yet.
    ASSERT_TRUE(PumpEventsUntil([this] { return m_window->m_categoryList->GetSelection() == 5; }));
    EXPECT_FALSE(m_window->m_categoryList->IsChecked(5));
    EXPECT_EQ(m_window->m_generator.m_pool, poolBefore);

    // Unchecking the same four entries must lead back to an empty pool, with Next disabled again.
    for (const unsigned index : {3u, 10u, 14u, 20u}) {
        ToggleCategory(index);
    }
    EXPECT_TRUE(m_window->m_generator.m_pool.empty());
    EXPECT_FALSE(m_window->m_nextButton->IsEnabled());
    EXPECT_EQ(m_window->m_questionLabel->GetLabel(), question);
}

TEST_F(WindowTest, QuestionOnScreenCanBeAnsweredWithNoCategoryChecked) {
    SimulateClick(m_window->m_noneButton);
    ASSERT_TRUE(PumpEventsUntil([this] { return !m_window->m_nextButton->IsEnabled(); }));
    // Typed keys go to whatever has the focus, and the click on None was made elsewhere, so the
    // field is clicked and its focus awaited first.
    SimulateClick(m_window->m_answerText);
    ASSERT_TRUE(
        PumpEventsUntil([this] { return wxWindow::FindFocus() == m_window->m_answerText; }));
    SimulateTyping(m_window->m_generator.m_expectedAnswer.c_str());
    SimulateKey(WXK_RETURN);
    ASSERT_TRUE(PumpEventsUntil([this] { return Judged(); }));
    EXPECT_EQ(m_window->m_resultLabel->GetLabel(), GUIFrame::Verdict(true, ""));
    // A verdict alone does not enable Next: with an empty pool there is nothing to draw from.
    EXPECT_FALSE(m_window->m_nextButton->IsEnabled());
}

// Draws questions from the pair until `number` is shown or expected.
void DrawUntil(QuizWindow* window, BasePair pair, const std::string& number) {
    // Sets the pool directly and leaves the check boxes alone, so afterwards the two no longer
    // agree. The number must be one that the pair can show or expect, or the loop does not end.
    window->m_generator.m_pool = {pair};
    do {
        window->NewQuestion();
    } while (window->m_generator.m_shownNumber != number &&
             window->m_generator.m_expectedAnswer != number);
}

// For the README's pictures: NUMERANT_SCREENSHOT_DIR=dir keeps the window as shown.
void SaveScreenshot(wxTopLevelWindow* window, const char* name) {
    wxString folder;
    // Without the variable this does nothing, so ordinary runs neither wait nor start a program.
    if (wxGetEnv("NUMERANT_SCREENSHOT_DIR", &folder)) {
        // Let GTK finish its fade transitions, or the picture shows them half-way.
        PumpEventsUntil([] { return false; }, std::chrono::milliseconds(500));
        const wxRect rect = window->GetScreenRect();
        // The picture is cut from the whole screen, hence the rectangle in screen coordinates. The
        // call waits for the command to finish, so the window does not change before the picture
        // is taken.
        wxExecute(wxString::Format("import -window root -crop %dx%d+%d+%d %s/%s.png", rect.width,
                                   rect.height, rect.x, rect.y, folder, name),
                  wxEXEC_SYNC);
    }
}

TEST_F(WindowTest, QuestionsOfAnyLengthAndTheLongestVerdictShowWholeAndCentred) {
    const wxRect client(m_window->GetClientSize());
    // The index is written as size_t{1} because GetItem also takes pointers, and a plain 0, as
    // needed for the first item below, would be ambiguous.
    const wxRect quizColumn = m_window->GetSizer()->GetItem(size_t{1})->GetRect();
    // A label shows whole if it lies inside the client area and is at least as wide as its text in
    // its own font. The rectangle is read afresh at each call because the wait below repeats it
    // while the layout changes.
    const auto showsWhole = [&](wxStaticText* label) {
        const wxRect rect = label->GetRect();
        return client.Contains(rect) && label->GetTextExtent(label->GetLabel()).x <= rect.width;
    };
    // The question's row: as tall as the quiz column allows, the question
    // label stretched over it and its text centred in it.
    const wxRect questionRow =
        m_window->GetSizer()->GetItem(size_t{1})->GetSizer()->GetItem(size_t{0})->GetRect();
    const auto middleX = [](const wxRect& rect) { return rect.x + rect.width / 2.0; };
    const auto middleY = [](const wxRect& rect) { return rect.y + rect.height / 2.0; };

    wxStaticText* question = m_window->m_questionLabel;
    const auto askAndCheck = [&](BasePair pair, const std::string& number, const char* text) {
        DrawUntil(m_window, pair, number);
        // A failure here leaves only this lambda, so the test still goes on to the next question.
        ASSERT_EQ(question->GetLabel(), text);
        EXPECT_TRUE(PumpEventsUntil([&] { return showsWhole(question); }))
            << "question at " << question->GetRect().x << " width " << question->GetRect().width;
        // Read after the wait, when the label has its final width. It is compared across with the
        // whole quiz column, but down with its own row only.
        const wxRect rect = question->GetRect();
        EXPECT_NEAR(middleX(rect), middleX(quizColumn), 1.0) << text;
        EXPECT_NEAR(middleY(rect), middleY(questionRow), 1.0)
            << text << " at y " << rect.y << " height " << rect.height;
    };

    // A new label takes the size of its text from its old corner, at the top
    // of the row; only laying the window out again puts it back in the
    // middle, the longest question and a short one after it alike.
    askAndCheck({2, 36}, "11111111", "11111111 (base 2 -> base 36)");
    SaveScreenshot(m_window, "longest-question");
    askAndCheck({16, 10}, "1", "1 (base 16 -> base 10)");

    // Here the number is the expected answer and not the one shown: FF in base 16 is 11111111 in
    // base 2. Return on the empty field then gives the wrong-answer verdict, which spells it out.
    DrawUntil(m_window, {16, 2}, "11111111");
    SimulateKey(WXK_RETURN);
    ASSERT_TRUE(PumpEventsUntil([this] { return Judged(); }));
    wxStaticText* verdict = m_window->m_resultLabel;
    EXPECT_EQ(verdict->GetLabel(), GUIFrame::LongestVerdict());
    EXPECT_TRUE(PumpEventsUntil([&] { return showsWhole(verdict); }));
    // Even the longest verdict must leave Next its place beside it, and Next must still lie inside
    // the window.
    EXPECT_LE(verdict->GetRect().GetRight(), m_window->m_nextButton->GetRect().GetLeft());
    EXPECT_TRUE(client.Contains(m_window->m_nextButton->GetRect()));
    SaveScreenshot(m_window, "longest-verdict");
}

}  // namespace
