// The tutorial pages: the two showings a new player goes through (picture 0
// with Continue, then pictures 1 to 5 with Next, the camera hint and the
// seen flag), an inert page once the flag is stored, the per-frame fill,
// and the opener that shows the page only to a new player.
#include "MenuPageScene.h"

#include "menus/FirstVisitTutorial.h"
#include "menus/Tutorialpage.h"
#include "platform/ui/Image.h"

namespace menutest {
namespace {

// Builds a scene with the opener, the closed page and as many pictures as asked for, all inactive.
// Each picture starts at fill 0 except P5, whose scene fill of 0.5 the fill test looks for again
// at its end. A count below six makes the scene for the load fault.
std::string tutorialJson(int pictures = 6) {
    std::string refs, objects;
    for (int i = 0; i < pictures; ++i) {
        // The comma goes before each entry but the first, so two pictures give "./P0","./P1".
        refs += std::string(i ? "," : "") + "\"./P" + std::to_string(i) + "\"";
        // Each object ends with a comma, which is valid JSON here because the Next button follows
        // the pictures in the list of children.
        objects += R"({"name": "P)" + std::to_string(i) + R"(", "active": false, "components": [{"type": "RectTransform"},
                       {"type": "Image", "fillMethod": "Horizontal", "fillAmount": )" + (i == 5 ? "0.5" : "0") + "}]},";
    }
    return R"({"name": "Opener", "components": [{"type": "FirstVisitTutorial", "tutorialPage": "/Canvas/Tutorial"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Tutorial", "active": false, "components": [{"type": "RectTransform"}, {"type": "Tutorialpage",
          "tutorialimage": [)" + refs + R"(], "nextbtn": "./Next", "contnubtn": "./Continue", "cameratutorial": "./Hint"}],
         "children": [)" + objects + R"(
          {"name": "Next", "active": false}, {"name": "Continue", "active": false},
          {"name": "Hint", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "camera"}]}]}]})";
}

class TutorialpageTest : public MenuPageScene {
protected:
    Tutorialpage& page() const { return comp<Tutorialpage>("/Canvas/Tutorial"); }
    GameObject& pageObject() const { return at("/Canvas/Tutorial"); }
    // The page as a player sees it: pictures shown, then N(ext), C(ontinue), H(int).
    std::string shown() const {
        // A closed page reads "closed", while an open page with nothing on it reads as an empty
        // string. The inert page test depends on that difference.
        if (!active("/Canvas/Tutorial")) return "closed";
        std::string s;
        for (int i = 0; i < 6; ++i) {
            // Digits are joined without a gap, so a picture left showing beside the next one would
            // read "01" and fail the comparison.
            if (active("/Canvas/Tutorial/P" + std::to_string(i))) s += std::to_string(i);
        }
        if (active("/Canvas/Tutorial/Next")) s += " N";
        if (active("/Canvas/Tutorial/Continue")) s += " C";
        if (active("/Canvas/Tutorial/Hint")) s += " H";
        return s;
    }
    float fill(int i) const { return comp<Image>("/Canvas/Tutorial/P" + std::to_string(i)).fillAmount(); }
};

TEST_F(TutorialpageTest, ANewPlayerGoesThroughBothShowingsAndTheFlagIsStoredOnce) {
    open(tutorialJson());
    EXPECT_EQ(shown(), "0 C") << "the opener shows the first picture to a new player";
    frames(1);
    EXPECT_EQ(Tutorialpage::instance.get(), &page()) << "set before the page's first frame";
    EXPECT_TRUE(log.containsLine("0 count num=----= "));

    page().continuebtn();
    EXPECT_EQ(shown(), "closed");
    // The index has already moved on while the page is closed, so the next activation starts at
    // picture 1. The scene must stay loaded between the two showings for this to carry over.
    EXPECT_EQ(page().shownPicture(), 1);
    EXPECT_EQ(GameEnums::Help(), 0) << "nothing stored after the first showing";
    EXPECT_TRUE(log.containsLine("1 count ---  levelunlocked 1"));

    comp<FirstVisitTutorial>("/Opener").ShowDrivingTips();
    EXPECT_EQ(shown(), "1 N") << "picture 0 hidden, picture 1 and Next shown";
    const char* steps[] = {"2 N", "3 N", "4 N", "5 C H"};
    for (int i = 0; i < 4; ++i) {
        // Starting from picture 1, press i leads to picture i + 2, and the log line carries that
        // same number: the first press gives "2 N" and a line starting with 2.
        page().Nextbtn();
        EXPECT_EQ(shown(), steps[i]) << "after Next " << i + 1;
        EXPECT_TRUE(log.containsLine(std::to_string(i + 2) + " count ======+ "));
    }
    page().Nextbtn();
    EXPECT_EQ(shown(), "5 C H") << "no picture past the last";

    page().continuebtn();
    EXPECT_EQ(shown(), "closed");
    EXPECT_EQ(GameEnums::Help(), 1) << "stored under the help key the play scene reads too";
    EXPECT_EQ(PlayerPrefs::GetInt(Tutorialpage::Help, 0), 1);
    // This asks for the hint's own flag, which closing the parent page would leave set, so
    // Continue has to switch the hint off itself.
    EXPECT_FALSE(at("/Canvas/Tutorial/Hint").activeSelf());

    comp<FirstVisitTutorial>("/Opener").ShowDrivingTips();
    EXPECT_EQ(shown(), "closed") << "the opener leaves a player who has seen it alone";
}

TEST_F(TutorialpageTest, WithTheFlagStoredActivatingThePageChangesNothing) {
    // The flag has to be stored before the scene opens, because the opener decides during start-up
    // whether to show the page.
    GameEnums::setHelp(1);
    // No ad controller: its start-up line comes from the ad service's own
    // thread whenever that thread gets to it, which on a loaded machine can
    // be after the clear below and would be counted as the page's.
    open(tutorialJson(), true, false);
    EXPECT_EQ(shown(), "closed") << "not opened for a player who has seen it";
    log.clear();
    // Activating the page directly goes round the opener, so what is tested is the page's own
    // response to the stored flag.
    pageObject().SetActive(true);
    EXPECT_EQ(shown(), "");
    // Exactly one line since the clear: the page reports index 0 and does nothing more.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsLine("0 count num=----= "));
}

TEST_F(TutorialpageTest, ContinueInTheMiddleOfTheWalkGoesBackToTheSecondShowing) {
    open(tutorialJson());
    page().continuebtn();
    pageObject().SetActive(true);
    // The second showing starts at picture 1, so two presses reach picture 3, short of the last
    // one, where Continue would store the flag.
    page().Nextbtn();
    page().Nextbtn();
    EXPECT_EQ(shown(), "3 N");
    page().continuebtn();
    EXPECT_EQ(page().shownPicture(), 1);
    EXPECT_EQ(GameEnums::Help(), 0);
    // Help() reads 0 both for a missing key and for a stored 0; HasKey tells the two apart.
    EXPECT_FALSE(PlayerPrefs::HasKey("help")) << "nothing stored";
}

TEST_F(TutorialpageTest, PicturesFillByATenthEveryFrameWhileThePageIsActive) {
    open(tutorialJson());  // the opener showed the page during this frame
    EXPECT_FLOAT_EQ(fill(0), 0.0f);
    frames(9);
    EXPECT_LT(fill(0), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(fill(0), 1.0f) << "full after ten frames, whatever their length";
    page().continuebtn();
    // Five frames would bring picture 1 to 0.5 if the fill went on behind a closed page.
    frames(5);
    EXPECT_FLOAT_EQ(fill(1), 0.0f) << "nothing fills while the page is closed";
    pageObject().SetActive(true);
    // Three frames of 0.1 give 0.3, although 1.5 seconds have passed.
    frames(3, 0.5f);
    EXPECT_NEAR(fill(1), 0.3f, 1e-5) << "counted in frames, not seconds";
    for (int i = 0; i < 4; ++i) page().Nextbtn();
    // Twenty frames are twice what a picture needs to fill, so 0.5 here means that the page leaves
    // picture 5 out of the fill.
    frames(20);
    EXPECT_FLOAT_EQ(fill(5), 0.5f) << "the last picture keeps its scene fill";
}

TEST_F(TutorialpageTest, TheFillStillRunsAfterTheFlagIsStored) {
    GameEnums::setHelp(1);
    open(tutorialJson());
    pageObject().SetActive(true);
    // No picture is shown in this state, yet four frames still add 4 x 0.1 to picture 0: the fill
    // does not depend on the picture being visible.
    frames(4);
    EXPECT_NEAR(fill(0), 0.4f, 1e-5);
}

TEST_F(TutorialpageTest, FewerThanSixPicturesIsALoadFault) {
    const auto faults = loadFaults(tutorialJson(4));
    // An assertion that stops the test, because faults[0] is read next and would be out of range
    // on an empty list.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("Tutorialpage.tutorialimage: has 4 pictures; 6 are shown"), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace menutest
