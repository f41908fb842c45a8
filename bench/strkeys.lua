-- String-keyed tables: store under "k" .. i, then read every key back a number of rounds.
function run(n, rounds)
  local t = {}
  local count = 0
  local i = 0
  while i < n do
    t["k" .. i] = i
    count = count + 1
    i = i + 1
  end
  local hits = 0
  local round = 0
  while round < rounds do
    i = 0
    while i < n do
      if t["k" .. i] == i then
        hits = hits + 1
      end
      i = i + 1
    end
    round = round + 1
  end
  return count .. " " .. hits
end

print(run(20000, 25))
