-- Binary trees: build complete trees of depth 4 … 14 and count their nodes, keeping one long-lived tree.
function make(depth)
  if depth == 0 then
    return {left = nil, right = nil}
  end
  return {left = make(depth - 1), right = make(depth - 1)}
end

function check(tree)
  if tree.left == nil then
    return 1
  end
  return 1 + check(tree.left) + check(tree.right)
end

function run(maxDepth)
  local longLived = make(maxDepth)
  local total = 0
  local depth = 4
  while depth <= maxDepth do
    local iterations = 1
    local k = depth
    while k < maxDepth do
      iterations = iterations * 2
      k = k + 1
    end
    local i = 0
    while i < iterations do
      total = total + check(make(depth))
      i = i + 1
    end
    depth = depth + 2
  end
  return total .. " " .. check(longLived)
end

print(run(14))
