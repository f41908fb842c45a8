-- Library and script functions called from a hot loop: Max, Min, Abs, Int, Mod, Sin, Not,
-- ValType, Count, and a small global function of the script.
function clamp(x, low, high)
  return math.max(low, math.min(high, x))
end

function run(n)
  local small = {1, 2, 3}
  local total = 0
  local waves = 0
  local i = 0
  while i < n do
    local x = (i * 37) % 1001 - 500
    total = total + clamp(x, -100, 100) + math.abs(x) + math.floor(x / 7)
    if not (x < 0) and type(x) == "number" then
      total = total + #small
    end
    waves = waves + math.sin(x)
    i = i + 1
  end
  return total .. " " .. string.format("%f", waves)
end

print(run(900000))
