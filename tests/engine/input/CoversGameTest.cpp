// A screen that covers the game (an advert, a store's dialogue, as another app's would on a
// phone): the game reads no touches and no back key while it is up, and a finger put down
// on it stays the screen's until lifted, even when the screen goes meanwhile. Its own
// buttons still work.
#include <gtest/gtest.h>

#include "engine/input/CoversGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::PointerEvent;
using Kind = PointerEvent::Kind;

class CoversGameTest : public ::testing::Test {
protected:
    // A covering screen with one button filling it.
    engine::GameObject& Cover() {
        engine::GameObject& root = e().CreateObject("Cover");
        root.AddComponent<engine::Canvas>().sortingOrder = 100;
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>().onClick = [this] { ++clicks; };
        root.AddComponent<engine::CoversGame>();
        return root;
    }
    void Finger(Kind kind, int id = 0) { headless.backend.Inject({kind, id, {100, 100}}); }
    int GameTouches() { return engine::Input::touchCount(); }
    engine::Engine& e() { return headless.engine; }

    testing_support::HeadlessEngine headless;
    int clicks = 0;
};

TEST_F(CoversGameTest, TheGameReadsNoTouchesWhileAScreenCoversItAndItsButtonsStillWork) {
    engine::GameObject& cover = Cover();
    e().RunFrame();
    Finger(Kind::Down);
    e().RunFrame();
    EXPECT_EQ(GameTouches(), 0);
    Finger(Kind::Up);
    e().RunFrame();
    EXPECT_EQ(GameTouches(), 0);
    EXPECT_EQ(clicks, 1);

    cover.SetActive(false);  // no longer covering: touches reach the game again
    e().RunFrame();
    Finger(Kind::Down, 1);
    e().RunFrame();
    EXPECT_EQ(GameTouches(), 1);
}

// The tap that closes an advert: down on the advert, which goes at the release.
TEST_F(CoversGameTest, AFingerPutDownOnTheCoveringScreenStaysHiddenUntilItIsLifted) {
    engine::GameObject& cover = Cover();
    e().RunFrame();
    Finger(Kind::Down);
    e().RunFrame();
    e().Destroy(cover);
    e().RunFrame();
    EXPECT_EQ(GameTouches(), 0);
    Finger(Kind::Up);
    e().RunFrame();
    EXPECT_EQ(GameTouches(), 0) << "the release of a hidden finger";
    Finger(Kind::Down, 1);  // a new finger after the screen went
    e().RunFrame();
    EXPECT_EQ(GameTouches(), 1);
}

// The back key belongs to the covering screen (a store's dialogue closes on it), not to the
// game beneath, which would otherwise leave its screen as well.
TEST_F(CoversGameTest, TheBackKeyIsTheCoveringScreensWhileItIsUp) {
    engine::GameObject& cover = Cover();
    headless.backend.PressBack();
    e().RunFrame();
    EXPECT_TRUE(e().backKeyDown()) << "the screen still reads it";
    EXPECT_FALSE(engine::Input::BackKeyDown());
    e().Destroy(cover);
    e().RunFrame();
    headless.backend.PressBack();
    e().RunFrame();
    EXPECT_TRUE(engine::Input::BackKeyDown());
}

TEST_F(CoversGameTest, TwoCoveringScreensCoverUntilBothAreGone) {
    engine::GameObject& first = Cover();
    engine::GameObject& second = Cover();
    e().RunFrame();
    e().Destroy(first);
    e().RunFrame();
    Finger(Kind::Down);
    e().RunFrame();
    EXPECT_EQ(GameTouches(), 0);
    Finger(Kind::Up);
    e().RunFrame();
    e().Destroy(second);
    e().RunFrame();
    Finger(Kind::Down, 2);
    e().RunFrame();
    EXPECT_EQ(GameTouches(), 1);
}

}  // namespace
