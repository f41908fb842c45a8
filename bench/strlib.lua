-- String methods in loops: split a text into words, then measure, cut, search, case-map, rebuild
-- and spell each word with character codes.
local split = dofile((arg[0]:match("^(.*/)") or "") .. "split.lua")

function run(rounds)
  local text = "The quick brown fox jumps over the lazy dog while seven wizards quietly hex jolly bold " ..
               "kings and pack my box with five dozen liquor jugs before the sphinx of black quartz judges"
  local total = 0
  local last = ""
  local round = 0
  while round < rounds do
    local words, n = split(text, " ")
    local i = 0
    local from = 0
    while i < n do
      local w = words[i]
      local len = #w
      local upper = w:upper()
      local lower = upper:lower()
      local head = w:sub(1, 1)
      local tail = w:sub(2, len + 1)
      local at = string.find(text, w, from + 1, true)
      if at ~= nil then
        from = at - 1
        total = total + at - 1
      end
      local o = string.find(lower, "o", 1, true)
      if o ~= nil then
        total = total + o - 1
      end
      last = head:upper() .. lower:sub(2) .. string.char(48 + (round + i) % 10) .. tail:sub(1, 2)
      total = total + #last + len
      i = i + 1
    end
    round = round + 1
  end
  return total .. " " .. last
end

print(run(15000))
