// Desktop GL calls the show makes that neither WebGL nor emscripten's legacy GL
// emulation has: reading a texture back (through a framebuffer it is attached
// to) and its size (recorded as it is specified); and the two GLU calls the
// emulation gets wrong.
mergeInto(LibraryManager.library, {
  // Desktop GL takes texture formats WebGL 2 refuses: a component count as
  // the internal format, an internal format that differs from the data's,
  // float data for a texture made empty, and GL_CLAMP. Each is given as the
  // WebGL form with the same texels; sizes are recorded for the read-backs.
  webAdaptTextureCalls: function() {
    var texImage2D = GLctx.texImage2D;
    GLctx.texImage2D = function(target, level, internalFormat, width, height, border, format, type, pixels) {
      var args = Array.prototype.slice.call(arguments);
      if (args.length >= 9) {
        var rgb = format == 0x1907 /* GL_RGB */;
        if (pixels == null) {
          var colourOnly = internalFormat == 3 || internalFormat == 0x1907 || internalFormat == 0x8051 /* GL_RGB8 */;
          args[2] = colourOnly ? 0x8051 : 0x8058 /* GL_RGBA8 */;
          args[6] = colourOnly ? 0x1907 : 0x1908 /* GL_RGBA */;
          args[7] = 0x1401 /* GL_UNSIGNED_BYTE */;
        } else if (type == 0x1401) {
          // Opaque pictures arrive with their alpha at 255, so RGBA keeps the colour alone.
          args[2] = rgb ? 0x8051 : 0x8058;
        }
        var texture = GLctx.getParameter(GLctx.TEXTURE_BINDING_2D);
        if (texture && level == 0) {
          texture.shownWidth = width;
          texture.shownHeight = height;
        }
      }
      return texImage2D.apply(GLctx, args);
    };
    var texParameteri = GLctx.texParameteri;
    GLctx.texParameteri = function(target, pname, param) {
      return texParameteri.call(GLctx, target, pname, param == 0x2900 /* GL_CLAMP */ ? 0x812F /* GL_CLAMP_TO_EDGE */ : param);
    };
  },

  glGetTexLevelParameteriv: function(target, level, pname, params) {
    var texture = GLctx.getParameter(GLctx.TEXTURE_BINDING_2D);
    var value = 0;
    if (texture && level == 0) {
      if (pname == 0x1000 /* GL_TEXTURE_WIDTH */) value = texture.shownWidth | 0;
      if (pname == 0x1001 /* GL_TEXTURE_HEIGHT */) value = texture.shownHeight | 0;
    }
    HEAP32[params >> 2] = value;
  },

  // RGB or RGBA bytes of level 0 of the bound 2D texture, rows bottom first,
  // each row padded to the pack alignment.
  glGetTexImage: function(target, level, format, type, pixels) {
    var texture = GLctx.getParameter(GLctx.TEXTURE_BINDING_2D);
    var width = texture ? texture.shownWidth | 0 : 0;
    var height = texture ? texture.shownHeight | 0 : 0;
    if (!width || !height || level != 0 || type != 0x1401 /* GL_UNSIGNED_BYTE */) return;
    var readBound = GLctx.getParameter(GLctx.READ_FRAMEBUFFER_BINDING);
    var framebuffer = GLctx.createFramebuffer();
    GLctx.bindFramebuffer(GLctx.READ_FRAMEBUFFER, framebuffer);
    GLctx.framebufferTexture2D(GLctx.READ_FRAMEBUFFER, GLctx.COLOR_ATTACHMENT0, GLctx.TEXTURE_2D, texture, 0);
    var rgba = new Uint8Array(width * height * 4);
    GLctx.readPixels(0, 0, width, height, GLctx.RGBA, GLctx.UNSIGNED_BYTE, rgba);
    GLctx.bindFramebuffer(GLctx.READ_FRAMEBUFFER, readBound);
    GLctx.deleteFramebuffer(framebuffer);
    var channels = format == 0x1907 /* GL_RGB */ ? 3 : 4;
    var alignment = GLctx.getParameter(GLctx.PACK_ALIGNMENT);
    var rowBytes = Math.ceil(width * channels / alignment) * alignment;
    for (var y = 0; y < height; ++y) {
      var out = pixels + y * rowBytes;
      for (var x = 0; x < width; ++x)
        for (var c = 0; c < channels; ++c)
          HEAPU8[out + x * channels + c] = rgba[(y * width + x) * 4 + c];
    }
  },

  // GLU multiplies the current matrix by these; the emulation's gluLookAt
  // passes its arguments out of order (and so leaves the matrix alone) and its
  // gluPerspective replaces the matrix.
  $webMultiplyCurrentMatrix__deps: ['$GLImmediate'],
  $webMultiplyCurrentMatrix: function(matrix) {
    GLImmediate.matricesModified = true;
    GLImmediate.matrixVersion[GLImmediate.currentMatrix] = (GLImmediate.matrixVersion[GLImmediate.currentMatrix] + 1) | 0;
    GLImmediate.matrixLib.mat4.multiply(GLImmediate.matrix[GLImmediate.currentMatrix], matrix);
  },

  gluLookAt__deps: ['$webMultiplyCurrentMatrix'],
  gluLookAt: function(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ) {
    webMultiplyCurrentMatrix(GLImmediate.matrixLib.mat4.lookAt(
        [eyeX, eyeY, eyeZ], [centreX, centreY, centreZ], [upX, upY, upZ], new Float64Array(16)));
  },

  gluPerspective__deps: ['$webMultiplyCurrentMatrix'],
  gluPerspective: function(fovY, aspect, near, far) {
    webMultiplyCurrentMatrix(GLImmediate.matrixLib.mat4.perspective(fovY, aspect, near, far, new Float64Array(16)));
  },
});
