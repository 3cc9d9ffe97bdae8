-- wrk script: leader lists, world-wide and per region in turn.
local region = 0
function request()
   region = (region + 1) % 6
   return wrk.format("GET", "/games/brevanta/leaderboard/load.php?user_id=1&region=" .. region)
end
