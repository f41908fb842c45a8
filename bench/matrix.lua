-- Matrix multiplication: two 220 × 220 matrices of small whole numbers, rows as array tables.
function matrix(n, seed)
  local m = {}
  local i = 0
  while i < n do
    local row = {}
    local j = 0
    while j < n do
      row[j + 1] = (i * seed + j) % 11 - 4
      j = j + 1
    end
    m[i + 1] = row
    i = i + 1
  end
  return m
end

function multiply(a, b, n)
  local c = {}
  local i = 0
  while i < n do
    local ai = a[i + 1]
    local row = {}
    local j = 0
    while j < n do
      local sum = 0
      local k = 0
      while k < n do
        sum = sum + ai[k + 1] * b[k + 1][j + 1]
        k = k + 1
      end
      row[j + 1] = sum
      j = j + 1
    end
    c[i + 1] = row
    i = i + 1
  end
  return c
end

function run(n)
  local c = multiply(matrix(n, 3), matrix(n, 7), n)
  local trace = 0
  local total = 0
  local i = 0
  while i < n do
    trace = trace + c[i + 1][i + 1]
    for _, v in ipairs(c[i + 1]) do
      total = total + v
    end
    i = i + 1
  end
  return trace .. " " .. total
end

print(run(220))
