/*
 * Checks the filter in front of the function that opens links. A recording opener shows which
 * addresses get through, while a log listener counts the warnings raised for the others. Both are
 * process-wide hooks, so the test detaches them at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Platform/UrlOpener.h"

namespace {

using Engine::UrlOpener;

TEST(UrlOpener, OnlyHttpsAndStoreLinksReachTheOpener) {
    std::vector<std::string> opened;
    UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    int warnings = 0;
    auto token = Engine::LogStream::MessageReceived.Add(
        [&](const std::string&, const std::string&, Engine::LogType type) {
            warnings += type == Engine::LogType::Warning;
        });

    struct Case { const char* url; bool allowed; };
    const Case cases[] = {
        {"https://example.com/privacy/", true},
        {"HTTPS://example.com/", true},
        {"market://details?id=com.vunel.other", true},
        {"http://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com/", false},
        {"", false},
    };
    int refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.allowed);
        refused += !c.allowed;
    }
    // Addresses arrive unchanged and in order; the upper-case scheme is not rewritten.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy/", "HTTPS://example.com/",
                                                "market://details?id=com.vunel.other"}));
    // Eight of the eleven cases are refused, so eight warnings are expected and the accepted ones
    // add none.
    EXPECT_EQ(warnings, refused);

    // An opener that declines is reported as not opened.
    UrlOpener::SetOpener([](const std::string&) { return false; });
    EXPECT_FALSE(UrlOpener::OpenURL("https://example.com/"));

    // The listener refers to the local counter, so it must be removed before the test returns.
    Engine::LogStream::MessageReceived.Remove(token);
    UrlOpener::SetOpener(nullptr);
}

}  // namespace
