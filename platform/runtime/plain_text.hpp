#pragma once

// Splitting text into lines and words, and reading a small text file, without the stream library: the
// page's WebAssembly stays small when its locale machinery is never linked.

#include <string>
#include <string_view>
#include <vector>

namespace kingdom {

// The lines of `text`, each without its '\n'; a last line without one still counts, and a text that ends
// with '\n' has no empty line after it.
std::vector<std::string_view> lines_of(std::string_view text);

// The words of `text`, split on spaces, tabs, line and page breaks.
std::vector<std::string> words_of(std::string_view text);

// The whole of the file at `path` in `text`; false when it cannot be opened or read.
bool read_text_file(const std::string& path, std::string& text);

}  // namespace kingdom
