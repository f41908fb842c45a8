// Rows and columns: the free space along one axis shared among fixed and weighted children.
#pragma once

#include <span>
#include <vector>

#include "views/layout/size_forms.h"

namespace orv::views::layout {

// A row or column child's share. `natural` is its layout size, which only
// "auto" and the other forms use: 0 there means weight 1.
Share LinearShare(SizeForm form, int natural);

// (freeSpace − fixed) ÷ weights, truncated toward zero; 0 without children or
// when the weights are not positive. freeSpace is right − left of the content.
int LinearUnit(std::span<const Share> shares, int freeSpace);

// The children side by side from `start`, each fixed + weight × unit long;
// the remainder of the division stays empty after the last one.
std::vector<Span> LinearSpans(std::span<const Share> shares, int start, int unit);

}  // namespace orv::views::layout
