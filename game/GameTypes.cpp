// The game's components register here as they are written, one folder per subsystem.
