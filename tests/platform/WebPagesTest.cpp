// The only addresses the game ever opens: its own pages, over https, on the configured host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WebPages.h"

namespace {

using platform::WebPages;

// Keeps the addresses that Open lets through, so a test can tell a refused address from one that
// was really handed to the platform.
class RecordingOpener : public platform::UrlOpener {
public:
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class WebPagesTest : public ::testing::Test {
protected:
    // Host and opener are static state of WebPages, shared by the whole process, so each test sets
    // both and the teardown clears both.
    void SetUp() override {
        WebPages::SetHost("pages.example.test");
        WebPages::SetOpener(&opener);
    }
    void TearDown() override {
        // The opener is a member of this fixture and dies with it; a pointer left behind would
        // dangle in the next test.
        WebPages::SetOpener(nullptr);
        WebPages::SetHost("");
    }
    RecordingOpener opener;
};

TEST_F(WebPagesTest, TheTwoPagesAreHttpsOnTheHost) {
    EXPECT_EQ(WebPages::TermsUrl(), "https://pages.example.test/eula.php");
    EXPECT_EQ(WebPages::PrivacyUrl(), "https://pages.example.test/privacy.php");
    EXPECT_TRUE(WebPages::Open(WebPages::PrivacyUrl()));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://pages.example.test/privacy.php"});
}

struct AddressCase {
    const char* name;
    const char* url;
    bool opens;
};

class WebAddresses : public WebPagesTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(WebAddresses, OnlyOwnPagesOpen) {
    const AddressCase& c = GetParam();
    // The check and the act must agree on every row. The count of opened addresses then shows that
    // a false answer also means nothing reached the opener.
    EXPECT_EQ(WebPages::IsOwnPage(c.url), c.opens);
    EXPECT_EQ(WebPages::Open(c.url), c.opens);
    EXPECT_EQ(opener.opened.size(), c.opens ? 1u : 0u);
}

// Scheme and host match in either case, and only a slash or the end may follow the host: "?x=1"
// right after it is refused. HostAsPrefix and HostAsUserPart begin with the right characters but
// lead to elsewhere.test, so comparing only the start of the address would let them through.
INSTANTIATE_TEST_SUITE_P(
    WebPages, WebAddresses,
    ::testing::Values(
        AddressCase{"TermsPage", "https://pages.example.test/eula.php", true},
        AddressCase{"HostInCapitals", "HTTPS://Pages.Example.TEST/privacy.php", true},
        AddressCase{"PathWithQuery", "https://pages.example.test/privacy.php?lang=fr", true},
        AddressCase{"HostAlone", "https://pages.example.test", true},
        AddressCase{"PlainHttp", "http://pages.example.test/eula.php", false},
        AddressCase{"OtherScheme", "javascript:alert(1)", false},
        AddressCase{"FileScheme", "file:///etc/passwd", false},
        AddressCase{"IntentScheme", "intent://pages.example.test/#Intent;end", false},
        AddressCase{"OtherHost", "https://elsewhere.example.test/eula.php", false},
        AddressCase{"HostAsPrefix", "https://pages.example.test.elsewhere.test/", false},
        AddressCase{"HostAsUserPart", "https://pages.example.test@elsewhere.test/", false},
        AddressCase{"OtherPort", "https://pages.example.test:8443/eula.php", false},
        AddressCase{"QueryRightAfterHost", "https://pages.example.test?x=1", false},
        AddressCase{"Backslash", "https://pages.example.test\\@elsewhere.test/", false},
        AddressCase{"Space", "https://pages.example.test/a b", false},
        AddressCase{"NewLine", "https://pages.example.test/\nx", false},
        AddressCase{"APlaceholderLeftInAText", "{1}", false}, AddressCase{"Empty", "", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(WebPagesTest, WithoutAHostNothingOpens) {
    WebPages::SetHost("");
    EXPECT_EQ(WebPages::TermsUrl(), "");
    EXPECT_EQ(WebPages::PrivacyUrl(), "");
    EXPECT_FALSE(WebPages::HasPages());
    EXPECT_FALSE(WebPages::Open("https://pages.example.test/eula.php"));
    // This address has an empty host, which would equal the empty configured host in a plain
    // comparison; no host has to mean no pages.
    EXPECT_FALSE(WebPages::Open("https:///eula.php"));
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(WebPagesTest, WithoutAnOpenerNothingOpensAndTheCallerIsTold) {
    WebPages::SetOpener(nullptr);
    // The address itself is a valid own page here, so the false answer comes from the absent
    // opener alone.
    EXPECT_FALSE(WebPages::Open(WebPages::TermsUrl()));
}

}  // namespace
