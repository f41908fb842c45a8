-- Function values: functions kept in a table, passed as arguments and called through variables,
-- and a method that scripts add to numbers through their prototype.
function add(a, b)
  return a + b
end
function sub(a, b)
  return a - b
end
function mul(a, b)
  return (a * b) % 1009
end

function fold(list, f, start)
  local acc = start
  for _, v in ipairs(list) do
    acc = f(acc, v)
  end
  return acc
end

function apply(f, a, b)
  return f(a, b)
end

local NumPrototype = {}
NumPrototype.Wrap = function (self)
  return self % 1009
end
debug.setmetatable(0, {__index = NumPrototype})

function run(n, rounds)
  local ops = {[0] = add, sub, mul}
  local list = {}
  local i = 0
  while i < n do
    list[i + 1] = (i * 31) % 97
    i = i + 1
  end
  local total = 0
  local round = 0
  while round < rounds do
    local op = ops[round % 3]
    total = (total + fold(list, op, round)):Wrap()
    total = apply(ops[0], total, apply(op, round, 3)):Wrap()
    round = round + 1
  end
  return total
end

print(run(1000, 8000))
