-- The collector under a large live heap: 200000 long-lived tables, then 600000 short-lived
-- ones, each hung from an old table in turn, so old tables keep pointing at new ones.
function run(live, made)
  local old = {}
  local i = 0
  while i < live do
    old[i] = {id = i, link = nil}
    i = i + 1
  end
  local j = 0
  i = 0
  while i < made do
    old[j].link = {value = i}
    j = j + 1
    if j == live then
      j = 0
    end
    i = i + 1
  end
  local sum = 0
  i = 0
  while i < live do
    if old[i].link.value - old[i].id == made - live then
      sum = sum + 1
    end
    i = i + 1
  end
  return sum
end

print(run(200000, 600000))
