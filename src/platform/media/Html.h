// Reads a simple HTML page: headings, paragraphs, lists, line breaks, bold and italics.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// For a Text of that font size. Other tags are ignored; the head, scripts, styles and comments are left out.
std::string HtmlToRichText(std::string_view html, int fontSize);

}  // namespace platform
