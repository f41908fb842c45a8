-- Spectral norm of the infinite matrix A(i, j) = 1 / ((i + j)(i + j + 1) / 2 + i + 1), on n = 250.
function a(i, j)
  local ij = i + j
  return 1 / (ij * (ij + 1) / 2 + i + 1)
end

function times(v, out, n)
  local i = 0
  while i < n do
    local sum = 0
    local j = 0
    while j < n do
      sum = sum + a(i, j) * v[j]
      j = j + 1
    end
    out[i] = sum
    i = i + 1
  end
end

function timesTransposed(v, out, n)
  local i = 0
  while i < n do
    local sum = 0
    local j = 0
    while j < n do
      sum = sum + a(j, i) * v[j]
      j = j + 1
    end
    out[i] = sum
    i = i + 1
  end
end

function timesAtA(v, out, scratch, n)
  times(v, scratch, n)
  timesTransposed(scratch, out, n)
end

function root(x)
  local g = (1 + x) / 2
  local k = 0
  while k < 30 do
    g = (g + x / g) / 2
    k = k + 1
  end
  return g
end

function run(n)
  local u = {}
  local v = {}
  local scratch = {}
  local i = 0
  while i < n do
    u[i] = 1
    v[i] = 0
    scratch[i] = 0
    i = i + 1
  end
  i = 0
  while i < 10 do
    timesAtA(u, v, scratch, n)
    timesAtA(v, u, scratch, n)
    i = i + 1
  end
  local vBv = 0
  local vv = 0
  i = 0
  while i < n do
    vBv = vBv + u[i] * v[i]
    vv = vv + v[i] * v[i]
    i = i + 1
  end
  return math.floor(root(vBv / vv) * 1000000000)
end

print(run(250))
