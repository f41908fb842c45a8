-- Integer arithmetic in a loop: sums and differences of whole numbers kept within a range.
function run(n)
  local x = 0
  local y = 7
  local i = 0
  while i < n do
    x = x * 3 + y
    while x > 1000000 do
      x = x - 999983
    end
    y = y + 1
    if y > 100 then
      y = y - 93
    end
    i = i + 1
  end
  return x + y
end

print(run(10000000))
