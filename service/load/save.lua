-- wrk script: save uploads of a 100 KB game document, encoded as the game encodes forms,
-- spread over the seeded players. args: the players file ("id token" per line), and optionally
-- a pause in ms before each request of a connection (a paced load instead of all-out).
local counter = 0
function setup(thread)
   thread:set("index", counter)
   counter = counter + 1
end

local bodies = {}
local next_body = 0

local function document(size)
   local parts = {'{"map":['}
   local length = 8
   local i = 0
   while length < size do
      local tile = string.format('{"col":"%d","row":"%d","type":"%d"},', i % 32, math.floor(i / 32) % 32, 700 + i % 200)
      parts[#parts + 1] = tile
      length = length + #tile
      i = i + 1
   end
   parts[#parts + 1] = '{"col":"0","row":"0","type":"345"}]}'
   return table.concat(parts)
end

local function encode(text)
   return (text:gsub("[^%w]", function(c) return string.format("%%%02X", c:byte()) end))
end

local pause = 0

function init(args)
   pause = tonumber(args[2] or "0")
   local players = {}
   for line in io.lines(args[1]) do
      local id, token = line:match("(%S+) (%S+)")
      players[#players + 1] = {id, token}
   end
   local data = encode(document(100 * 1024))
   -- Each thread writes its own share of the players, so rows are not all the same one.
   for k = 1, 16 do
      local p = players[((index * 16 + k - 1) % #players) + 1]
      bodies[k] = "user_id=" .. p[1] .. "&data=" .. data .. "&airportname=Bench&token=" .. p[2]
   end
   wrk.method = "POST"
   wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
end

function request()
   next_body = next_body % #bodies + 1
   return wrk.format("POST", "/games/brevanta/files/save.php", nil, bodies[next_body])
end

function delay()
   return pause
end
