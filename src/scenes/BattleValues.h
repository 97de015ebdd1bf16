// The battle scene's configured values (assets/scenes/Battle.json): the dice and their tray, the
// card places, the special slot, the panel's move, the army's formation, the world cards, the
// cameras, the scenery and the King. Read through the engine's data node, so a fault names the file
// and the path of the value.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "scenes/SceneAssets.h"

namespace scenes {

struct BattleValues {
    static constexpr const char* kFile = "scenes/Battle.json";

    struct TraySpot {
        engine::Vec2 pos;
        float tilt = 0;
    };
    struct CardPlace {
        engine::Vec2 pos;
        int column = 0;
        int row = 0;
    };
    struct CameraPose {
        engine::Vec3 position;
        engine::Vec3 rotation;
        float fieldOfView = 50;
    };

    // The world card's creation effect (it lasts as long as a soldier takes to rise).
    struct Effect {
        int maxParticles = 48;
        int burst = 24;
        float rate = 30;
        float speed = 2.5f;
        float spreadAngle = 70;
        float emitRadius = 0.6f;
        engine::Vec3 gravity{0, -2, 0};
        engine::Color startColor{0.86f, 0.78f, 0.58f, 0.95f};
        engine::Color endColor{0.7f, 0.6f, 0.45f, 0};
    };

    float diceMoveDuration = 0.3f;
    std::string faceSprite = "DieFace";
    std::vector<int> diceNumbers;
    int dicePoolStartSize = 3;
    engine::Color redColor{0.9f, 0.2f, 0.2f, 1};
    std::vector<TraySpot> tray;
    float traySpotSize = 112;
    float foldInterval = 0.15f;
    float foldDuration = 0.3f;
    std::vector<CardPlace> cardPlaces;
    int specialDiceNumber = 5;
    float panelMoveDuration = 0.5f;
    float soldierCreationDuration = 1;
    int maxColumnCount = 5;
    float spaceBetweenUnits = 2;
    float worldCardMoveDuration = 0.5f;
    int worldCardPoolStartSize = 3;
    std::vector<engine::Vec3> worldCardSpawnPoints;
    Effect creationEffect;
    float mainFieldOfView = 50;
    engine::Color background{0.75f, 0.88f, 1, 1};
    float blendDuration = 0.5f;
    CameraPose puzzleCamera, battleCamera;
    // The battle camera's shake at the boss's arrival.
    float shakeDuration = 0.5f;
    float shakeAmplitude = 1;
    engine::Vec3 kingPosition;
    // Where enemies enter the field, and how many of each kind wait in the pools.
    int spawnPoint_Z = 40;
    int leftBorder_X = -8;
    int rightBorder_X = 8;
    int monsterPoolStartSize = 6;
    int projectilePoolStartSize = 8;

    // The document itself, for the shape lists the builder reads into objects.
    const nlohmann::json* document = nullptr;
    std::string file;

    // False with the faults in `errors` when the file is missing or a value is wrong.
    bool Read(const SceneAssets& assets, std::vector<std::string>& errors);
};

}  // namespace scenes
