#pragma once
// `dunmere --debug ACTION`: the tester options of the framework and the game shell, run by name
// once the home menu shows. An action is a member name ("WinGame"); a property is read by its
// name ("Level") and written as NAME=VALUE ("Level=5", "IsRewardedSkipped=true").
#include <string>
#include <vector>

namespace Corvane::App {

/// Every action and property name, in the order the usage lists them.
std::vector<std::string> DebugMemberNames();

/// Empty when `command` names a member and carries a value its type reads (or none for an
/// action or a read); else why not.
std::string CheckDebugCommand(const std::string& command);

/// Runs a checked command on the current engine; returns what it did ("WinGame done",
/// "Level = 5"). Whatever the member throws reaches the caller.
std::string RunDebugCommand(const std::string& command);

/// The state the options act on, in one line: game state, level, currency, scores, time scale,
/// quality level, the hand's switch, and whether the save file and the account id exist.
std::string DebugStateLine();

}  // namespace Corvane::App
