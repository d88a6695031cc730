// glBegin/glEnd for the legacy GL emulation with desktop GL's meaning. The
// emulation's own immediate mode streams each call's values as they come, so
// a colour given once for several vertices shifts every vertex after it, and
// it keeps colours as truncated bytes. Here each glVertex takes the current
// colour, texture coordinate and fog coordinate, as desktop GL does; at glEnd
// the vertices go to the emulation's renderer in batches it can index.
mergeInto(LibraryManager.library, {
  $webImmediate: {
    mode: -1,
    colour: [1, 1, 1, 1],
    texCoord: [0, 0],
    fogCoordinate: 0,
    fogFromCoordinate: false, // GL_FOG_COORD_SRC is GL_FOG_COORD
    colourGiven: false, // inside this glBegin
    texCoordGiven: false,
    count: 0,
    vertices: null, // x y z w, r g b a, s t, fog coordinate; made at the first vertex
  },

  $webImmediateFlush__deps: ['$webImmediate', '$GLImmediate', '$GLEmulation'],
  $webImmediateFlush: function() {
    var im = webImmediate;
    // Quads, lines, triangles and points split at whole primitives; the
    // emulation indexes quads with 16 bits and holds 2 MB of vertices.
    var unit = {0: 1, 1: 2, 4: 3, 7: 4}[im.mode];
    var batch = unit ? 49152 : im.count;
    var colour = im.colourGiven || im.fogFromCoordinate;
    var texture = im.texCoordGiven;
    // The fog coordinate reaches the emulation as the colour fogged per vertex.
    var fogVertices = im.fogFromCoordinate && GLEmulation.fogEnabled;
    if (fogVertices) {
      GLEmulation.fogEnabled = false;
      GLImmediate.currentRenderer = null;
    }
    var fog = GLEmulation.fogColor;
    var fogScale = 1 / (GLEmulation.fogEnd - GLEmulation.fogStart);
    for (var first = 0; first < im.count; first += batch) {
      var count = Math.min(batch, im.count - first);
      var enabled = GLImmediate.enabledClientAttributes;
      var attributes = GLImmediate.clientAttributes;
      GLImmediate.enabledClientAttributes = [];
      GLImmediate.clientAttributes = attributes.map(function() { return {}; });
      GLImmediate.mode = im.mode;
      GLImmediate.rendererComponents = new Array(GLImmediate.NUM_ATTRIBUTES).fill(0);
      GLImmediate.rendererComponentPointer = 0;
      GLImmediate.vertexData = GLImmediate.tempData;
      GLImmediate.addRendererComponent(GLImmediate.VERTEX, 4, GLctx.FLOAT);
      if (colour)
        GLImmediate.addRendererComponent(GLImmediate.COLOR, 4, GLctx.FLOAT);
      if (texture)
        GLImmediate.addRendererComponent(GLImmediate.TEXTURE0, 2, GLctx.FLOAT);
      GLImmediate.rendererComponents[GLImmediate.VERTEX] = count;
      var out = GLImmediate.tempData;
      var n = 0;
      for (var v = first; v < first + count; ++v) {
        var at = v * 11;
        out[n++] = im.vertices[at];
        out[n++] = im.vertices[at + 1];
        out[n++] = im.vertices[at + 2];
        out[n++] = im.vertices[at + 3];
        if (colour) {
          var f = 1;
          if (fogVertices)
            f = Math.min(Math.max((GLEmulation.fogEnd - im.vertices[at + 10]) * fogScale, 0), 1);
          for (var c = 0; c < 3; ++c)
            out[n++] = f * im.vertices[at + 4 + c] + (1 - f) * fog[c];
          out[n++] = im.vertices[at + 7];
        }
        if (texture) {
          out[n++] = im.vertices[at + 8];
          out[n++] = im.vertices[at + 9];
        }
      }
      GLImmediate.vertexCounter = n;
      // What the emulation's glEnd does.
      GLImmediate.prepareClientAttributes(count, true);
      GLImmediate.firstVertex = 0;
      GLImmediate.lastVertex = count;
      GLImmediate.flush();
      GLImmediate.disableBeginEndClientAttributes();
      GLImmediate.mode = -1;
      GLImmediate.enabledClientAttributes = enabled;
      GLImmediate.clientAttributes = attributes;
      GLImmediate.currentRenderer = null;
      GLImmediate.modifiedClientAttributes = true;
    }
    if (fogVertices) {
      GLEmulation.fogEnabled = true;
      GLImmediate.currentRenderer = null;
    }
  },

  $webVertex__deps: ['$webImmediate'],
  $webVertex: function(x, y, z, w) {
    var im = webImmediate;
    if (!im.vertices || im.vertices.length < (im.count + 1) * 11) {
      var grown = new Float32Array(im.vertices ? im.vertices.length * 2 : 11 * 4096);
      if (im.vertices)
        grown.set(im.vertices);
      im.vertices = grown;
    }
    var at = im.count++ * 11;
    var out = im.vertices;
    out[at] = x;
    out[at + 1] = y;
    out[at + 2] = z;
    out[at + 3] = w;
    out[at + 4] = im.colour[0];
    out[at + 5] = im.colour[1];
    out[at + 6] = im.colour[2];
    out[at + 7] = im.colour[3];
    out[at + 8] = im.texCoord[0];
    out[at + 9] = im.texCoord[1];
    out[at + 10] = im.fogCoordinate;
  },

  glBegin__deps: ['$webImmediate', '$GLImmediateSetup'],
  glBegin: function(mode) {
    webImmediate.mode = mode;
    webImmediate.count = 0;
    webImmediate.colourGiven = false;
    webImmediate.texCoordGiven = false;
  },

  glEnd__deps: ['$webImmediate', '$webImmediateFlush', '$GLImmediate'],
  glEnd: function() {
    if (webImmediate.count)
      webImmediateFlush();
    webImmediate.mode = -1;
    GLImmediate.clientColor.set(webImmediate.colour);
  },

  glVertex2f__deps: ['$webVertex'],
  glVertex2f: function(x, y) { webVertex(x, y, 0, 1); },
  glVertex2d__deps: ['$webVertex'],
  glVertex2d: function(x, y) { webVertex(x, y, 0, 1); },
  glVertex3f__deps: ['$webVertex'],
  glVertex3f: function(x, y, z) { webVertex(x, y, z, 1); },
  glVertex4f__deps: ['$webVertex'],
  glVertex4f: function(x, y, z, w) { webVertex(x, y, z, w); },
  glVertex3fv__deps: ['$webVertex'],
  glVertex3fv: function(p) { webVertex(HEAPF32[p >> 2], HEAPF32[(p >> 2) + 1], HEAPF32[(p >> 2) + 2], 1); },
  glVertex4fv__deps: ['$webVertex'],
  glVertex4fv: function(p) {
    webVertex(HEAPF32[p >> 2], HEAPF32[(p >> 2) + 1], HEAPF32[(p >> 2) + 2], HEAPF32[(p >> 2) + 3]);
  },

  glTexCoord2f__deps: ['$webImmediate'],
  glTexCoord2f: function(s, t) {
    webImmediate.texCoord[0] = s;
    webImmediate.texCoord[1] = t;
    webImmediate.texCoordGiven = true;
  },

  // Outside glBegin the emulation keeps the colour too, for draws without one per vertex.
  glColor4f__deps: ['$webImmediate', '$GLImmediate'],
  glColor4f: function(r, g, b, a) {
    var colour = webImmediate.colour;
    colour[0] = Math.min(Math.max(r, 0), 1);
    colour[1] = Math.min(Math.max(g, 0), 1);
    colour[2] = Math.min(Math.max(b, 0), 1);
    colour[3] = Math.min(Math.max(a, 0), 1);
    if (webImmediate.mode >= 0)
      webImmediate.colourGiven = true;
    else
      GLImmediate.clientColor.set(colour);
  },
  glColor3f__deps: ['glColor4f'],
  glColor3f: function(r, g, b) { _glColor4f(r, g, b, 1); },
  glColor4fv__deps: ['glColor4f'],
  glColor4fv: function(p) {
    _glColor4f(HEAPF32[p >> 2], HEAPF32[(p >> 2) + 1], HEAPF32[(p >> 2) + 2], HEAPF32[(p >> 2) + 3]);
  },
  glColor3fv__deps: ['glColor4f'],
  glColor3fv: function(p) { _glColor4f(HEAPF32[p >> 2], HEAPF32[(p >> 2) + 1], HEAPF32[(p >> 2) + 2], 1); },

  glFogCoordf__deps: ['$webImmediate'],
  glFogCoordf: function(coordinate) { webImmediate.fogCoordinate = coordinate; },

  glFogi__deps: ['$webImmediate', 'glFogf'],
  glFogi: function(pname, param) {
    if (pname == 0x8450 /* GL_FOG_COORD_SRC */)
      webImmediate.fogFromCoordinate = param == 0x8451 /* GL_FOG_COORD */;
    else
      _glFogf(pname, param);
  },
});
