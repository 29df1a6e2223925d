#pragma once

// One round of the soak: the open world on foot, the own car to the checkpoint portal and
// its mission (500 coins), the motorbike over the ramp, the helicopter up and down and the
// boat out onto the water. It holds with ads that fail to fill or show.
inline constexpr const char* kOpenWorldRound = R"scn(

# Open-world mode, as the mode selection would save it.
pref string GameMode free
load GamePlay
wait 0.5
expect scene GamePlay
expect mode ThirdPerson
expect active Characters/Gangster
expect active AllCars/Porsche911
expect active AllCars/VelomarkSuperDuke
expect active MotorbikeRamp
expect active MotorbikeWall
expect active HUD/Panels/TpsControls
expect inactive HUD/Panels/CarControle

# The cover over the screen lifts once the scene has settled.
wait 3
expect inactive HUD/BlankImage

# The own car is parked beside the spawn point: its handle offers it, the button gets in.
walk-to AllCars/Porsche911/Carhandle radius 1.2 timeout 15
wait 0.2
expect active HUD/Buttons/GetIn/getInVehicle
tap HUD/Buttons/GetIn/getInVehicle
wait 0.2
expect mode CarDriving
expect active HUD/Panels/CarControle
expect inactive HUD/Panels/TpsControls
expect event custom Drive CarName=Porsche911

# Drive to the checkpoint portal, get out and step into it: the offer comes up.
wait 1.3
drive-to AllMissionTrigger/CheckPointPortal radius 9 timeout 40
tap HUD/Panels/CarControle/ExitButton
wait 0.5
expect mode ThirdPerson
walk-to AllMissionTrigger/CheckPointPortal radius 1 timeout 15
wait 0.2
expect active HUD/Screens/ObjectivePannelForOpenWorld
expect text HUD/Screens/ObjectivePannelForOpenWorld/MissionRewardText == "500"

# Accepting seats the player in the mission car; the cut-scene and the countdown run, then
# the car's controls come back.
mark
tap HUD/Screens/ObjectivePannelForOpenWorld/AcceptButton
expect event custom Mission MissionStatus=Start
expect inactive HUD/Screens/ObjectivePannelForOpenWorld
wait 1
expect mode CarDriving
wait-until active HUD/Panels/CarControle timeout 20
wait-until inactive HUD/Mission/CounDown timeout 10
expect active HUD/Mission/Checkpointmissionbar
expect text HUD/Mission/Checkpointmissionbar/Text == "0 / 3"
wait 1

# Through the three gates: the last one passes the mission and pays its reward.
drive-to MissionManger/CheckPointMission_1/Checkpoint_1 radius 3 through timeout 30
drive-to MissionManger/CheckPointMission_1/Checkpoint_2 radius 3 through timeout 30
drive-to MissionManger/CheckPointMission_1/Checkpoint_3 radius 5 timeout 30
wait 0.2
expect active HUD/Screens/MissionPassed
expect event custom Mission MissionStatus=Complete
expect log "CheckPointMission_1 :Complete"
expect pref COINSEARNED == 500
expect pref CurrentCheckPointMission == 1

# The mission ends a few seconds later and leaves the player in the mission car.
wait-until inactive HUD/Screens/MissionPassed timeout 10
wait 1
expect mode CarDriving
expect active HUD/Panels/CarControle
expect inactive MissionManger/CheckPointMission_1

# Drive over to the parked motorbikes, get out, and onto the first bike.
drive-to AllCars/VelomarkSuperDuke radius 14 timeout 40
tap HUD/Panels/CarControle/ExitButton
wait 0.5
expect mode ThirdPerson
walk-to AllCars/VelomarkSuperDuke/TpsTrigger radius 1.5 timeout 20
wait 0.2
expect active HUD/Buttons/GetIn/getInBike
tap HUD/Buttons/GetIn/getInBike
wait 1
expect mode BikeDriving
expect active HUD/Panels/BikeControles
expect event custom Drive CarName=Bike_Super_Duke_R Place=City

# Ride at the wall: up the ramp on the way (half-way along it the bike is well off the
# road), then down again and to a stop short of the wall.
expect height AllCars/VelomarkSuperDuke < 0.5
drive-to MotorbikeWall radius 53 through timeout 15
expect height AllCars/VelomarkSuperDuke > 0.8
drive-to MotorbikeWall radius 15 timeout 20
expect height AllCars/VelomarkSuperDuke < 0.5
expect mode BikeDriving

# Turn round and ride to the helicopter; get off beside it.
drive-to Helicopter radius 10 timeout 40
tap HUD/Panels/BikeControles/ExitButton
wait 0.5
expect mode ThirdPerson
expect inactive HUD/Panels/BikeControles

# Take the helicopter up on its panel's buttons and land it again.
walk-to Helicopter/HeliTrigger radius 1.5 timeout 20
wait 0.2
expect active HUD/Buttons/GetIn/HeliGetIn
tap HUD/Buttons/GetIn/HeliGetIn
wait 1
expect mode Heli
expect active HUD/Panels/HeliCanvas
expect height Helicopter < 0.5
press HUD/Panels/HeliCanvas/Up
wait 4
release HUD/Panels/HeliCanvas/Up
expect height Helicopter > 10
press HUD/Panels/HeliCanvas/Down
wait-until height Helicopter < 0.3 timeout 20
release HUD/Panels/HeliCanvas/Down
wait 1
expect height Helicopter < 0.3
tap HUD/Panels/HeliCanvas/ExitButton
wait 0.5
expect mode ThirdPerson
expect active HUD/Panels/TpsControls
expect inactive HUD/Panels/HeliCanvas

# Walk down to the boat at the water's edge, take it out onto the water on the boat panel's
# buttons and get out there.
walk-to Boat/BoatHandle radius 1 timeout 30
wait 0.2
expect active HUD/Buttons/GetIn/BoatButton
mark
tap HUD/Buttons/GetIn/BoatButton
wait 0.2
expect mode Boatmode
expect active HUD/Panels/BoatControles
expect inactive HUD/Panels/CarControle
expect inactive HUD/Panels/TpsControls
expect active Boat/Driver
expect event custom Drive CarName=Water_Boat Place=City
# Dropped onto the water; the engine cranks meanwhile.
wait 2.5
drive-to WaterZone radius 6 timeout 30
expect height Boat > 0.5
expect mode Boatmode
tap HUD/Panels/BoatControles/ExitButton
wait 0.5
expect mode ThirdPerson
expect inactive HUD/Panels/BoatControles
expect active HUD/Panels/TpsControls
expect inactive Boat/Driver
expect pref COINSEARNED == 500
)scn";
