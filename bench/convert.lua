-- Numbers to text and back: AsStr of whole and fractional numbers, concatenation, and Eval of
-- the texts.
function run(n)
  local total = 0
  local chars = 0
  local i = 0
  while i < n do
    local whole = tostring(i)
    local half = string.format("%f", i + 0.5)
    local pair = whole .. ":" .. (n - i)
    chars = chars + #whole + #half + #pair
    local sum = total + tonumber(whole) + tonumber(half) * 2
    total = sum - math.floor(sum / 1000007) * 1000007
    i = i + 1
  end
  return string.format("%d", total) .. " " .. chars
end

print(run(300000))
