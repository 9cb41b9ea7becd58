#pragma once

#include <string>

namespace kingdom {

// The words of the toast that tells the player where a file they asked for was kept: "report kept:
// problem-report-1.txt", "screenshot kept: screenshot-20260102-030405.png", with the file's name and not its
// folder (`--help` tells the folder), or "screenshot not kept" when `path` is "".
std::string kept_notice(const std::string& what, const std::string& path);

}  // namespace kingdom
