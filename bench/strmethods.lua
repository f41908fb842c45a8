-- String methods: split a line into fields, cut, search, upper-case and rebuild them, many times.
local split = dofile((arg[0]:match("^(.*/)") or "") .. "split.lua")

function run(rounds)
  local line = "alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa"
  local total = 0
  local round = 0
  local last = ""
  while round < rounds do
    local fields = split(line, ",")
    local i = 0
    while i < 10 do
      local f = fields[i]
      local head = f:sub(1, 3):upper()
      local at = f:find("a", 1, true)
      if at ~= nil then
        total = total + at - 1
      end
      last = head .. f:sub(4)
      total = total + #last
      i = i + 1
    end
    round = round + 1
  end
  return total .. " " .. last
end

print(run(60000))
