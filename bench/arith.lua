-- Arithmetic in a loop: two damped accumulators updated with + - * / on numbers.
function run(n)
  local x = 0
  local y = 1
  local i = 0
  while i < n do
    x = x + i * 0.05 - x * 0.001
    y = y + (x - y) / 3
    i = i + 1
  end
  return math.floor(x + y)
end

print(run(10000000))
