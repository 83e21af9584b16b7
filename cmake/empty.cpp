// Gives an otherwise empty subsystem library one object file.
