/*
 * Drives FrameMeasurer against a fake window and checks how far a frame's right and bottom edges
 * move. The fixture's Answer plays the host: it logs a message, then throws, refuses, or fills the
 * caller's record from minimum_ and extent_, which a test sets before it calls Measure. Measure
 * returns the growth alone, so expectations are differences and a shrink is negative. The logs run
 * on across calls within one test. The last test takes the same window through a whole import.
 */
#include "hostdoc/frames/frame_measurer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

#include "base/global_mem.h"
#include "base/vocabulary/names.h"
#include "hostdoc/frames/frame.h"
#include "support/host_document.h"
#include "support/host_window.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using Pair = std::array<std::int32_t, 2>;

// A window that answers as it is told to and notes what it is asked.
class FrameMeasuring : public testing::Test {
protected:
    // A frame with this much room for text; insets and border take 318 across and 174 down.
    static FrameRecord Frame(int width, int height, bool fits_text = false) {
        FrameRecord frame;
        frame.extents = {0, 0, width + 318, height + 174};
        frame.fits_text = fits_text;
        return frame;
    }

    // How much the frame grows.
    Pair Measure(FrameRecord& frame) {
        const Edges before = frame.extents;
        measurer_.MeasureFrame(frame, Bytes(14));
        return {static_cast<std::int32_t>(frame.extents.right - before.right),
                static_cast<std::int32_t>(frame.extents.bottom - before.bottom)};
    }
    // The named parameter is an lvalue, so this calls the overload above and not itself.
    Pair Measure(FrameRecord&& frame) { return Measure(frame); }

    std::intptr_t Answer(std::uint32_t message, std::uintptr_t word, void* record) {
        // Logged before the checks below, so a message that is refused or throws still shows up in
        // the sequence.
        messages_.push_back(message);
        auto* numbers = static_cast<std::int32_t*>(record);
        if (message == failing_message_) throw std::runtime_error("the host failed");
        if (message == refused_message_) return 0;
        // Copied because the 0x514 branch, in a later call, compares an address in this request
        // with the block it is handed.
        if (message == 0x800)
            request_.assign(static_cast<std::uint8_t*>(record), static_cast<std::uint8_t*>(record) + 72);
        if (message == 0x774) std::ranges::copy(minimum_, numbers);
        if (message == 0x24) std::ranges::copy(minimum_, numbers + 6);
        if (message == 0x515) layouts_.push_back({static_cast<std::int32_t>(word), numbers[2]});
        if (message == 0x514) {
            CGlobalMem block = CGlobalMem::Borrow(reinterpret_cast<platform::GlobalHandle>(word));
            const ByteView bytes = block.View();
            document_.assign(bytes.begin(), bytes.end());
            EXPECT_EQ(ByteView(request_).Read<std::uintptr_t>(18), reinterpret_cast<std::uintptr_t>(bytes.data()));
            std::ranges::copy(extent_, numbers + 2);
        }
        return 1;
    }

    Pair minimum_{};
    Pair extent_{};
    std::uint32_t refused_message_ = 0;
    std::uint32_t failing_message_ = 0;

    std::vector<std::uint32_t> messages_;
    std::vector<Pair> layouts_;
    std::vector<Pair> sizes_;
    Bytes request_;
    Bytes document_;

    // Declared after the logs and answers that its callbacks use: members are destroyed in reverse
    // order, so the window goes first.
    HostWindow window_{[this](auto... message) { return Answer(message...); },
                       [this](platform::PixelSize size) { sizes_.push_back({size.width, size.height}); }};
    FrameMeasurer measurer_{window_.Handle()};
};

TEST_F(FrameMeasuring, WithoutAWindowOnlyMakesRoomForInsetsAndBorder) {
    measurer_ = FrameMeasurer(0);
    EXPECT_EQ(Measure(Frame(682, 0, true)), (Pair{0, 0}));
    // Room of -18 by -5 means edges of 300 by 169, short of the 318 by 174 that insets and border
    // take, so the frame grows by 18 and 5.
    FrameRecord narrow = Frame(-18, -5);
    EXPECT_EQ(Measure(narrow), (Pair{18, 5}));
    EXPECT_EQ(narrow.wrap_distances.right, 162);
    EXPECT_EQ(narrow.wrap_distances.bottom, 0);
    FrameRecord thick = Frame(0, 0);
    thick.border_width = 40;
    EXPECT_EQ(Measure(thick), (Pair{50, 50}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(FrameMeasuring, FixedFrameGrowsToTheMinimumAndNeverShrinks) {
    minimum_ = {100, 500};
    // A minimum of 500 ends up as 501, so 300 grows by 201; 1500 already exceeds 100 and stays.
    EXPECT_EQ(Measure(Frame(1500, 300)), (Pair{0, 201}));
    refused_message_ = 0x774;
    minimum_ = {200, 10};
    // With 0x774 refused, the minimum comes from 0x24 and is scaled by 15: 200 * 15 + 1 - 1500 =
    // 1501, while 10 * 15 + 1 is below 300.
    EXPECT_EQ(Measure(Frame(1500, 300)), (Pair{1501, 0}));
    EXPECT_THAT(messages_, ElementsAre(0x491, 0x800, 0x774, 0x800, 0x774, 0x24));
    EXPECT_THAT(ByteView(request_).ReadArray<std::int16_t>(0, 9), ElementsAre(1800, -1, -1, -1, -1, 0, 0, 0, 0));
    EXPECT_EQ(ByteView(request_).Read<std::uint16_t>(34), 10);
}

TEST_F(FrameMeasuring, FittingFrameIsLaidOutAtItsWidth) {
    extent_ = {9999, 1000};
    FrameRecord frame = Frame(1500, 3000, true);
    frame.wrap_distances.bottom = 1;
    // The text needs 1000 + 1, so 3000 shrinks by 1999, and the bottom wrap distance takes that
    // up: 1 + 1999 = 2000. The reported width of 9999 leaves the frame's width alone.
    EXPECT_EQ(Measure(frame), (Pair{0, -1999}));
    EXPECT_EQ(frame.wrap_distances.bottom, 2000);
    EXPECT_THAT(messages_, ElementsAre(0x491, 0x800, 0x774, 0x515, 0x514, 0x515));
    EXPECT_THAT(layouts_, ElementsAre(Pair{21, 101}, Pair{11, 0}));
    EXPECT_THAT(sizes_, ElementsAre(Pair{121, 400}, Pair{500, 400}));
}

TEST_F(FrameMeasuring, TooNarrowFrameTakesTheExtentOfItsText) {
    extent_ = {700, 300};
    // With no room across, the width becomes 700 + 1, and the window is not resized for it.
    EXPECT_EQ(Measure(Frame(0, 300)), (Pair{701, 0}));
    EXPECT_TRUE(sizes_.empty());
}

TEST_F(FrameMeasuring, HostThatRefusesOrFailsLeavesWhatWasReached) {
    minimum_ = {0, 5000};
    refused_message_ = 0x800;
    EXPECT_EQ(Measure(Frame(1500, 3000, true)), (Pair{0, 0}));
    refused_message_ = 0x515;
    // The minimum was answered before 0x515 was refused, so it stands: 5000 + 1 - 3000 = 2001.
    EXPECT_EQ(Measure(Frame(1500, 3000, true)), (Pair{0, 2001}));
    EXPECT_EQ(sizes_.back(), (Pair{500, 400}));
    refused_message_ = 0;
    failing_message_ = 0x514;
    // The exception thrown in Answer does not reach the test, and the window still ends at 500 by
    // 400.
    EXPECT_EQ(Measure(Frame(1500, 3000, true)), (Pair{0, 2001}));
    EXPECT_EQ(sizes_.back(), (Pair{500, 400}));
}

TEST_F(FrameMeasuring, ImportAsksTheWindowOfItsParameterRecord) {
    const Docx docx(
        "<w:p><w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='914400'/><a:graphic><a:graphicData uri='" +
        std::string(UriOf(Namespace::wps)) + "'><wps:wsp><wps:cNvSpPr txBox='1'/><wps:txbx><w:txbxContent>" +
        Paragraph("text") +
        "</w:txbxContent></wps:txbx><wps:bodyPr><a:spAutoFit/></wps:bodyPr></wps:wsp>"
        "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>");
    extent_ = {0, 300};
    HostParamRecord params = HostParams();
    params.window = window_.Handle();
    EXPECT_EQ(HostView(ImportBytes(docx, &params)).Objects().at(0).header.height, 300 + 174 + 1);
    EXPECT_EQ(HostView(document_).Text(), "text");

    // The parameters still hold the handle of the closed window; the height is then the drawing's
    // own, 914400 EMU or 1440 twips.
    window_.Close();
    EXPECT_EQ(HostView(ImportBytes(docx, &params)).Objects().at(0).header.height, 1440);
}

}  // namespace
}  // namespace qn::test
