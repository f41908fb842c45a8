// A form and its input, made from a fuzz input's bytes: a random view tree with computed properties and
// handlers of every kind, and the events-file steps that drive it headless.
#pragma once

#include <string>
#include <string_view>

namespace orv::fuzz {

struct UiCase {
  std::string script;  // declares `n` and `form` and shows the form; handlers may show more forms
  std::string events;  // an events file's text
};

// Every byte string gives a case; once the bytes are used up each choice takes its first option, which
// ends the tree and the steps. The tree, the statements and the steps are bounded, but not what they
// do: a loop may run long, and code that runs while the form lays out or paints (computed properties,
// item callbacks, focus and switch handlers) may lay out or paint again without end; a step budget
// ends such scripts.
UiCase uiCase(std::string_view bytes);

}  // namespace orv::fuzz
