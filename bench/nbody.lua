-- N-body: the five planets of the classic benchmark, advanced with a fixed time step.
-- Square roots come from a fixed number of Newton steps, as in the twin program.
function root(x)
  local g = (1 + x) / 2
  local k = 0
  while k < 8 do
    g = (g + x / g) / 2
    k = k + 1
  end
  return g
end

local pi = 3.141592653589793
local solarMass = 4 * pi * pi
local daysPerYear = 365.24

function body(x, y, z, vx, vy, vz, mass)
  return {x = x, y = y, z = z, vx = vx * daysPerYear, vy = vy * daysPerYear, vz = vz * daysPerYear,
          mass = mass * solarMass}
end

local bodies = {}
bodies[0] = body(0, 0, 0, 0, 0, 0, 1)
bodies[1] = body(4.84143144246472090, -1.16032004402742839, -0.103622044471123109, 0.00166007664274403694,
                 0.00769901118419740425, -0.0000690460016972063023, 0.000954791938424326609)
bodies[2] = body(8.34336671824457987, 4.12479856412430479, -0.403523417114321381, -0.00276742510726862411,
                 0.00499852801234917238, 0.0000230417297573763929, 0.000285885980666130812)
bodies[3] = body(12.8943695621391310, -15.1111514016986312, -0.223307578892655734, 0.00296460137564761618,
                 0.00237847173959480950, -0.0000296589568540237556, 0.0000436624404335156298)
bodies[4] = body(15.3796971148509165, -25.9193146099879641, 0.179258772950371181, 0.00268067772490389322,
                 0.00162824170038242295, -0.0000951592254519715870, 0.0000515138902046611451)

function offsetMomentum(b, n)
  local px = 0
  local py = 0
  local pz = 0
  local i = 0
  while i < n do
    local bi = b[i]
    px = px + bi.vx * bi.mass
    py = py + bi.vy * bi.mass
    pz = pz + bi.vz * bi.mass
    i = i + 1
  end
  b[0].vx = -px / solarMass
  b[0].vy = -py / solarMass
  b[0].vz = -pz / solarMass
end

function advance(b, n, dt)
  local i = 0
  while i < n do
    local bi = b[i]
    local j = i + 1
    while j < n do
      local bj = b[j]
      local dx = bi.x - bj.x
      local dy = bi.y - bj.y
      local dz = bi.z - bj.z
      local d2 = dx * dx + dy * dy + dz * dz
      local mag = dt / (d2 * root(d2))
      local bm = bj.mass * mag
      bi.vx = bi.vx - dx * bm
      bi.vy = bi.vy - dy * bm
      bi.vz = bi.vz - dz * bm
      bm = bi.mass * mag
      bj.vx = bj.vx + dx * bm
      bj.vy = bj.vy + dy * bm
      bj.vz = bj.vz + dz * bm
      j = j + 1
    end
    i = i + 1
  end
  i = 0
  while i < n do
    local bk = b[i]
    bk.x = bk.x + dt * bk.vx
    bk.y = bk.y + dt * bk.vy
    bk.z = bk.z + dt * bk.vz
    i = i + 1
  end
end

function energy(b, n)
  local e = 0
  local i = 0
  while i < n do
    local bi = b[i]
    e = e + 0.5 * bi.mass * (bi.vx * bi.vx + bi.vy * bi.vy + bi.vz * bi.vz)
    local j = i + 1
    while j < n do
      local bj = b[j]
      local dx = bi.x - bj.x
      local dy = bi.y - bj.y
      local dz = bi.z - bj.z
      e = e - bi.mass * bj.mass / root(dx * dx + dy * dy + dz * dz)
      j = j + 1
    end
    i = i + 1
  end
  return e
end

function run(steps)
  offsetMomentum(bodies, 5)
  local before = energy(bodies, 5)
  local k = 0
  while k < steps do
    advance(bodies, 5, 0.01)
    k = k + 1
  end
  return math.floor(before * 1000000000) .. " " .. math.floor(energy(bodies, 5) * 1000000000)
end

print(run(100000))
