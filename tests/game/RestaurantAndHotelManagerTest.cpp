// The restaurant and hotel pages (twins, tested side by side): a price drawn
// at every visit, the rest bar full after 667 frames, cancel and close, and
// the coin total untouched by any rest.
#include "TruckSystemsScene.h"

#include "stops/HotelManager.h"
#include "stops/RestaurantManager.h"

#include <map>

namespace trucksystems {
namespace {

// One page's parts, reached the same way for both twins.
struct RestPage {
    // Also builds the object path, the component's type name and the test's suffix, so it must
    // match the scene: "Hotel" leads to /Canvas/Hotel and HotelManager.
    const char* name;
    // Returns a reference so a test can replace the page's own price list; the flag below is a
    // reference too and reads the live state.
    std::vector<int>& (*prices)(Component&);
    bool& (*resting)(Component&);
    void (*take)(Component&);
    void (*cancel)(Component&);
    void (*close)(Component&);
};

// The lambdas capture nothing, which lets them turn into plain function pointers. Their
// static_casts are unchecked, so each row may only be given the component of its own page. The
// order in a row must follow the struct's fields, as cancel and close have the same type and a
// swap would compile.
const RestPage kPages[] = {
    {"Restaurant", [](Component& c) -> std::vector<int>& { return static_cast<RestaurantManager&>(c).foodCost; },
     [](Component& c) -> bool& { return static_cast<RestaurantManager&>(c).isEating; },
     [](Component& c) { static_cast<RestaurantManager&>(c).TakeFoodBtnClicked(); },
     [](Component& c) { static_cast<RestaurantManager&>(c).CancelBtnClicked(); },
     [](Component& c) { static_cast<RestaurantManager&>(c).CloseBtnClicked(); }},
    {"Hotel", [](Component& c) -> std::vector<int>& { return static_cast<HotelManager&>(c).hotelRoomCost; },
     [](Component& c) -> bool& { return static_cast<HotelManager&>(c).isSleeping; },
     [](Component& c) { static_cast<HotelManager&>(c).TakeSleepBtnClicked(); },
     [](Component& c) { static_cast<HotelManager&>(c).CancelBtnClicked(); },
     [](Component& c) { static_cast<HotelManager&>(c).CloseBtnClicked(); }},
};

class RestStopTest : public TruckSystemsScene, public ::testing::WithParamInterface<RestPage> {
protected:
    std::string path(const std::string& rel = "") const { return std::string("/Canvas/") + GetParam().name + rel; }
    Component& page() const {
        return *need(at(path()).componentOfType(std::string(GetParam().name) + "Manager"), "page component");
    }
    // The price is drawn when the page opens, so a page already open has to be cancelled or closed
    // before another visit counts.
    void visit() { at(path()).SetActive(true); }
    std::string price() const { return comp<Text>(path("/Prompt/Price")).text; }
    Slider& bar() const { return comp<Slider>(path("/Progress/Bar")); }
};

TEST_P(RestStopTest, EveryVisitShowsAPriceDrawnFromTheList) {
    open();
    visit();
    EXPECT_EQ(price(), "$50");
    // Replaces the list while the first price is showing; the new values count from the next visit
    // on.
    GetParam().prices(page()) = {20, 40, 60};
    std::map<std::string, int> seen;
    const int visits = 600;
    for (int i = 0; i < visits; ++i) {
        GetParam().cancel(page());
        visit();
        ++seen[price()];
    }
    // Has to come before the lookups below, because seen[p] adds a missing key and would change
    // the size.
    ASSERT_EQ(seen.size(), 3u) << "only listed prices";
    for (const char* p : {"$20", "$40", "$60"}) {
        // 600 visits give about 200 for each price, and 141 to 259 pass. The standard deviation is
        // about 11.5, so a fair draw strays past 60 only very rarely.
        EXPECT_GT(seen[p], visits / 3 - 60) << p;  // about a third each
        EXPECT_LT(seen[p], visits / 3 + 60) << p;
    }
}

TEST_P(RestStopTest, TheBarIsFullAfter667FramesAndClosingResetsThePage) {
    GameEnums::setTotalCoins(1234);
    open();
    visit();
    EXPECT_TRUE(active(path("/Prompt")));
    EXPECT_FALSE(active(path("/Progress")));
    GetParam().take(page());
    EXPECT_FALSE(active(path("/Prompt")));
    EXPECT_TRUE(active(path("/Progress")));
    EXPECT_TRUE(GetParam().resting(page()));
    // The limit of 1000 only ends the wait if the button never shows; the count itself must be
    // exactly 667.
    EXPECT_EQ(framesUntil([&] { return active(path("/Progress/Close")); }, 1000), 667);
    EXPECT_EQ(bar().value(), 100.0f);
    EXPECT_FALSE(GetParam().resting(page()));

    // Set before closing, so the $70 seen on the next visit can only come from a new draw.
    GetParam().prices(page()) = {70};
    GetParam().close(page());
    EXPECT_FALSE(active(path()));
    EXPECT_EQ(bar().value(), 0.0f);
    visit();
    EXPECT_TRUE(active(path("/Prompt")));
    EXPECT_FALSE(active(path("/Progress")));
    EXPECT_EQ(price(), "$70") << "drawn anew";
    // Reads the button's own flag, since its parent panel is hidden now and the button would count
    // as inactive in the hierarchy either way.
    EXPECT_TRUE(at(path("/Progress/Close")).activeSelf()) << "the close button is not hidden again";
    EXPECT_EQ(GameEnums::TotalCoins(), 1234) << "the price is only shown";
}

TEST_P(RestStopTest, CancelClosesThePageAndChangesNothingElse) {
    GameEnums::setTotalCoins(40);
    open();
    visit();
    const std::string shown = price();
    GetParam().cancel(page());
    EXPECT_FALSE(active(path()));
    EXPECT_EQ(price(), shown);
    EXPECT_EQ(bar().value(), 0.0f);
    EXPECT_FALSE(GetParam().resting(page()));
    EXPECT_EQ(GameEnums::TotalCoins(), 40);
}

// The page name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(RestaurantAndHotel, RestStopTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<RestPage>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace trucksystems
