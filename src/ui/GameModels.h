#pragma once

namespace slidefall {

struct AFData;
class Blocks;
class Constant;
struct GameStatus;
class ManagerLocalData;
class Player;
class Tools;

// The rules core the game screen and its views work on: one of each, created by the app.
struct GameModels {
    Constant& constant;
    Tools& tools;
    Blocks& blocks;
    Player& player;
    ManagerLocalData& localData;
};

}  // namespace slidefall
