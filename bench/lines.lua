-- Text files: append 150000 lines to a file, then read them back line by line and take them apart.
local split = dofile((arg[0]:match("^(.*/)") or "") .. "split.lua")

function run(n)
  local path = os.tmpname()
  local out = io.open(path, "w")
  out:setvbuf("line")  -- each line reaches the file when written, as AppendLine promises
  local i = 0
  while i < n do
    out:write("line " .. i .. ";" .. (i * 7) % 1000 .. ";done", "\n")
    i = i + 1
  end
  out:close()
  local lines = 0
  local chars = 0
  local total = 0
  for line in io.lines(path) do
    if #line > 0 then
      lines = lines + 1
      chars = chars + #line
      total = total + tonumber(split(line, ";")[1])
    end
  end
  os.remove(path)
  return lines .. " " .. chars .. " " .. total
end

print(run(150000))
