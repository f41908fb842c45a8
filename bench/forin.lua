-- For-in loops: walk an array of 200000 numbers and a table of 20000 string keys, many rounds.
function fill(n)
  local list = {}
  local named = {}
  local i = 0
  while i < n do
    list[i + 1] = i
    if i - math.floor(i / 10) * 10 == 0 then
      named["k" .. i] = i
    end
    i = i + 1
  end
  return {list = list, named = named}
end

function run(n, rounds)
  local tables = fill(n)
  local total = 0
  local keys = 0
  local round = 0
  while round < rounds do
    local sum = 0
    for _, v in ipairs(tables.list) do
      sum = sum + v
    end
    for k, v in pairs(tables.named) do
      keys = keys + #k
      sum = sum + v
    end
    total = (total + sum) - math.floor((total + sum) / 1000007) * 1000007
    round = round + 1
  end
  return total .. " " .. keys
end

print(run(200000, 30))
