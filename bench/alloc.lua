-- Allocation: build many short-lived linked lists of small tables and walk them.
function build(n)
  local head = nil
  local i = 0
  while i < n do
    head = {value = i, next = head}
    i = i + 1
  end
  return head
end

function total(list)
  local sum = 0
  while list ~= nil do
    sum = sum + list.value
    list = list.next
  end
  return sum
end

function run(n, rounds)
  local sum = 0
  local round = 0
  while round < rounds do
    sum = sum + total(build(n))
    round = round + 1
  end
  return sum
end

print(run(1000, 3000))
