-- String building: grow a text piece by piece, then search it.
function build(n)
  local s = ""
  local i = 0
  while i < n do
    s = s .. (i .. ",")
    i = i + 1
  end
  return s
end

function run(n, rounds)
  local total = 0
  local round = 0
  local s = ""
  while round < rounds do
    s = build(n)
    total = total + #s
    round = round + 1
  end
  return total .. " " .. (s:find((n - 1) .. ",", 1, true) - 1)
end

print(run(4000, 10))
