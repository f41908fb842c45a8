-- Array tables: append 200000 numbers, then read them back by index.
function run(n)
  local t = {}
  local i = 0
  while i < n do
    t[#t + 1] = i
    i = i + 1
  end
  local sum = 0
  i = 0
  while i < n do
    sum = sum + t[i + 1]
    i = i + 1
  end
  return #t .. " " .. math.floor(sum / n)
end

print(run(200000))
