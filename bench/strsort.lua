-- Sorting strings: a quicksort written in the script, recursing on the table, over 20000 texts.
function sort(t, lo, hi)
  if lo >= hi then
    return
  end
  local pivot = t[math.floor((lo + hi) / 2)]
  local i = lo
  local j = hi
  while i <= j do
    while t[i] < pivot do
      i = i + 1
    end
    while t[j] > pivot do
      j = j - 1
    end
    if i <= j then
      local x = t[i]
      t[i] = t[j]
      t[j] = x
      i = i + 1
      j = j - 1
    end
  end
  sort(t, lo, j)
  sort(t, i, hi)
end

function run(n, rounds)
  local inOrder = 0
  local round = 0
  local words = {}
  while round < rounds do
    words = {}
    local i = 0
    while i < n do
      words[i + 1] = "item-" .. (i * 7919 + round) % 20011 .. "-" .. i % 7
      i = i + 1
    end
    sort(words, 1, n)
    i = 2
    while i <= n do
      if words[i - 1] <= words[i] then
        inOrder = inOrder + 1
      end
      i = i + 1
    end
    round = round + 1
  end
  return inOrder .. " " .. words[1] .. " " .. words[n]
end

print(run(20000, 8))
