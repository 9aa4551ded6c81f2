#pragma once

// The game's tunables by name, for players and testers who turn switches on or retune the game
// without a rebuild: from a file of NAME=VALUE lines in the data folder or from the command line.

#include <string>
#include <string_view>
#include <vector>

namespace slidefall {

class Constant;

struct TunableSetting {
    std::string name;
    std::string value;
};

// The name of every tunable that can be set, in the order Constant declares them.
std::vector<std::string_view> TunableNames();

// Sets the tunable of that name from its text: a switch takes 1, 0, true or false; a number must
// be whole where the tunable is, and 0 or more. An error message names what is wrong; the
// tunable is left alone then.
std::string SetTunable(Constant& constant, std::string_view name, std::string_view value);

// "NAME=VALUE" as one setting; an error message when it is not of that form.
std::string ParseTunableSetting(std::string_view text, TunableSetting& setting);

// A tunables file: one NAME=VALUE a line; blank lines and lines starting with '#' are skipped.
// An error message names the first bad line; nothing is added then.
std::string ParseTunablesText(std::string_view text, std::vector<TunableSetting>& settings);

// Whether every setting would take: the first error, or empty.
std::string CheckTunables(const std::vector<TunableSetting>& settings);

// Sets them in order (a later one wins); settings that would not take are skipped.
void ApplyTunables(Constant& constant, const std::vector<TunableSetting>& settings);

}  // namespace slidefall
