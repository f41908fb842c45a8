-- A queue and a stack of small tables: walk a tree of 65535 nodes breadth first through a queue,
-- then depth first through a stack whose slots are reused, a few rounds.
function breadth(depth)
  local queue = {{id = 1, depth = 0}}
  local head = 1
  local tail = 2
  local sum = 0
  while head < tail do
    local node = queue[head]
    head = head + 1
    sum = sum + node.id * (node.depth + 1)
    if node.depth < depth then
      queue[tail] = {id = node.id * 2, depth = node.depth + 1}
      queue[tail + 1] = {id = node.id * 2 + 1, depth = node.depth + 1}
      tail = tail + 2
    end
  end
  return sum % 1000007
end

function depthFirst(depth)
  local stack = {{id = 1, depth = 0}}
  local size = 1
  local sum = 0
  local deepest = 0
  while size > 0 do
    local node = stack[size]
    size = size - 1
    sum = sum + node.id
    deepest = math.max(deepest, size)
    if node.depth < depth then
      stack[size + 1] = {id = node.id * 2, depth = node.depth + 1}
      stack[size + 2] = {id = node.id * 2 + 1, depth = node.depth + 1}
      size = size + 2
    end
  end
  return sum % 1000007 + deepest
end

function run(depth, rounds)
  local total = 0
  local round = 0
  while round < rounds do
    total = total + breadth(depth) + depthFirst(depth)
    round = round + 1
  end
  return total
end

print(run(15, 10))
