/*
 * Turns small HTML pages into the tags of rich text and compares the results, then reads one
 * result back to see which characters would be shown.
 */
#include "platform/media/Html.h"

#include <gmock/gmock.h>

#include "platform/base/Strings.h"
#include "platform/text/RichText.h"

using namespace platform;

namespace {

TEST(Html, BecomesRichText) {
    // The heading's size follows from the base size of 40 passed below: 60 is 1.5 times that.
    // Unknown or zero character references stay as they were written.
    const std::pair<const char*, const char*> cases[]{
        {"<!DOCTYPE html><head><title>x</title><STYLE>p>a{}</Style></head><body>\n <p>公告  a\nb</p>\n</body>",
         "公告 a b"},
        {"<h1>Title</h1>\n<p>one<br/>two</p>", "<size=60><b>Title</b></size>\n\none\ntwo"},
        {"a <strong>b</strong> <a href=\"x\">c</a><!-- <p> -->", "a <b>b</b> c"},
        {"<ul><li> one<li><em>two</em></ul>end", "• one\n• <i>two</i>\n\nend"},
        {"&amp;&#20320;&#x597D; &bad; &#0; & &", "&你好 &bad; &#0; & &"},
        {"cut <b", "cut <b>"},
        {"a<script>never closed", "a"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(HtmlToRichText(html, 40), text) << html;
}

TEST(Html, EscapedBracketsStayText) {
    std::u32string shown;
    for (const StyledCharacter& character : ReadRichText(HtmlToRichText("&lt;b&gt;1 < 2 <", 40), "")) {
        shown += character.Code;
    }
    EXPECT_EQ(ToUtf8(shown), "<b>1 < 2 <");
}

}  // namespace
