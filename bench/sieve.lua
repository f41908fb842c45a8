-- Sieve of Eratosthenes up to 600000 in an array table, a few rounds.
function sieve(n)
  local composite = {}
  local i = 0
  while i <= n do
    composite[i] = false
    i = i + 1
  end
  local count = 0
  i = 2
  while i <= n do
    if composite[i] == false then
      count = count + 1
      local j = i * i
      while j <= n do
        composite[j] = true
        j = j + i
      end
    end
    i = i + 1
  end
  return count
end

function run(n, rounds)
  local total = 0
  local round = 0
  while round < rounds do
    total = total + sieve(n)
    round = round + 1
  end
  return total
end

print(run(600000, 5))
