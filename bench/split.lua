-- The twins' stand-in for the script language's Split: the pieces indexed from 0, and their count.
return function(s, sep)
  local pieces = {}
  local n = 0
  local from = 1
  while true do
    local at = string.find(s, sep, from, true)
    if at == nil then
      pieces[n] = string.sub(s, from)
      return pieces, n + 1
    end
    pieces[n] = string.sub(s, from, at - 1)
    n = n + 1
    from = at + #sep
  end
end
