-- String-keyed updates: 20000 keys made once, then 1000000 read-modify-write updates through them.
function run(n, rounds)
  local keys = {}
  local t = {}
  local count = 0
  local i = 0
  while i < n do
    keys[i] = "key" .. i
    t[keys[i]] = 0
    count = count + 1
    i = i + 1
  end
  local round = 0
  while round < rounds do
    i = 0
    while i < n do
      local k = keys[i]
      t[k] = t[k] + i - round
      i = i + 1
    end
    round = round + 1
  end
  return count .. " " .. t["key0"] .. " " .. t["key" .. (n - 1)]
end

print(run(20000, 50))
