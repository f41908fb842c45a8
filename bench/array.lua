-- Array tables: append 200000 numbers, then read them back by index; a few rounds.
function fill(n)
  local t = {}
  local i = 0
  while i < n do
    t[#t + 1] = i
    i = i + 1
  end
  return t
end

function average(t, n)
  local sum = 0
  local i = 0
  while i < n do
    sum = sum + t[i + 1]
    i = i + 1
  end
  return math.floor(sum / n)
end

function run(n, rounds)
  local total = 0
  local round = 0
  while round < rounds do
    total = total + average(fill(n), n)
    round = round + 1
  end
  return total
end

print(run(200000, 10))
