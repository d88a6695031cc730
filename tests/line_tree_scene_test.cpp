// Tests of the scene land with the scene.
