// Where the tests find the game's assets and binary.
