// The glow's blur on WebGL in two draws. The blur is 4 x count shifted
// redraws of the picture over itself, each blended with weight alpha; one by
// one, each redraw waits for the one before and then for its copy back, which
// software WebGL turns into tens of milliseconds a frame. Shifts along a row
// and along a column commute, so the redraws come to one filter along the rows
// followed by the same filter along the columns: each redraw mixes a pixel
// with the two texels its shift falls between, and the filter is the product
// of those mixes. Texels beyond the picture count as black, as the desktop
// renderer's clamped border does. The only difference from the redraws is
// rounding: they round to a level after every redraw, this after each draw.
mergeInto(LibraryManager.library, {
  $webGlow: {
    program: null,
    vertexArray: null,
    across: null, // the picture filtered along its rows: texture and framebuffer
    filters: {}, // 'step alpha count': {first, weights}
  },

  // The weights of the filter along one direction, from offset `first` on.
  $webGlowFilter__deps: ['$webGlow'],
  $webGlowFilter: function(step, alpha, count) {
    var key = step + ' ' + alpha + ' ' + count;
    if (webGlow.filters[key])
      return webGlow.filters[key];
    var first = 0;
    var weights = [1];
    var shift = step * 256;
    for (var i = 1; i <= count; ++i) {
      [i * shift, -i * shift].forEach(function(moved) {
        // A pixel drawn moved right by `moved` takes texels j and j + 1 from it.
        var j = Math.floor(-moved);
        var along = -moved - j;
        var taps = [[0, 1 - alpha], [j, alpha * (1 - along)], [j + 1, alpha * along]];
        var lowest = Math.min(0, j);
        var mixed = new Array(weights.length + Math.max(0, j + 1) - lowest).fill(0);
        weights.forEach(function(weight, w) {
          taps.forEach(function(tap) { mixed[w + tap[0] - lowest] += weight * tap[1]; });
        });
        first += lowest;
        weights = mixed;
      });
    }
    var filter = { first: first, weights: new Float32Array(weights) };
    webGlow.filters[key] = filter;
    return filter;
  },

  $webGlowProgram__deps: ['$webGlow'],
  $webGlowProgram: function(gl, taps) {
    var vertex = '#version 300 es\n' +
      // One triangle over the whole viewport.
      'void main() {\n' +
      '  gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1), 0.0, 1.0);\n' +
      '}\n';
    var fragment = '#version 300 es\n' +
      'precision highp float;\n' +
      'precision highp int;\n' +
      'uniform highp sampler2D picture;\n' +
      'uniform ivec2 direction;\n' +
      'uniform int first;\n' +
      'uniform int taps;\n' +
      'uniform float weights[' + taps + '];\n' +
      'out vec4 colour;\n' +
      'void main() {\n' +
      '  ivec2 size = textureSize(picture, 0);\n' +
      '  ivec2 at = ivec2(gl_FragCoord.xy);\n' +
      '  vec3 sum = vec3(0.0);\n' +
      '  for (int i = 0; i < taps; ++i) {\n' +
      '    ivec2 from = at + direction * (first + i);\n' +
      '    if (all(greaterThanEqual(from, ivec2(0))) && all(lessThan(from, size)))\n' +
      '      sum += weights[i] * texelFetch(picture, from, 0).rgb;\n' +
      '  }\n' +
      '  colour = vec4(sum, 1.0);\n' +
      '}\n';
    var program = gl.createProgram();
    [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]].forEach(function(stage) {
      var shader = gl.createShader(stage[0]);
      gl.shaderSource(shader, stage[1]);
      gl.compileShader(shader);
      gl.attachShader(program, shader);
    });
    gl.linkProgram(program);
    return {
      program: program,
      taps: taps,
      picture: gl.getUniformLocation(program, 'picture'),
      direction: gl.getUniformLocation(program, 'direction'),
      first: gl.getUniformLocation(program, 'first'),
      tapCount: gl.getUniformLocation(program, 'taps'),
      weights: gl.getUniformLocation(program, 'weights'),
    };
  },

  $webGlowFramebuffer: function(gl, texture) {
    var framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.DRAW_FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    return framebuffer;
  },

  // Blurs the bound 256x256 texture in place; the GL state is left as it
  // was, but for the viewport, left 256x256.
  webBlurGlow__deps: ['$webGlow', '$webGlowFilter', '$webGlowProgram', '$webGlowFramebuffer'],
  webBlurGlow: function(step, alpha, count) {
    var gl = GLctx;
    var size = 256;
    var filter = webGlowFilter(step, alpha, count);
    var taps = filter.weights.length;
    // The bindings are the context's own record, asked without waiting for the renderer.
    var picture = gl.getParameter(gl.TEXTURE_BINDING_2D);
    var drawFramebuffer = gl.getParameter(gl.DRAW_FRAMEBUFFER_BINDING);
    var program = gl.getParameter(gl.CURRENT_PROGRAM);
    var vertexArray = gl.getParameter(gl.VERTEX_ARRAY_BINDING);
    var blend = gl.isEnabled(gl.BLEND);

    if (!webGlow.program || webGlow.program.taps < taps)
      webGlow.program = webGlowProgram(gl, Math.max(taps, 64));
    if (!webGlow.vertexArray)
      webGlow.vertexArray = gl.createVertexArray();
    if (!webGlow.across) {
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, size, size);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      webGlow.across = { texture: texture, framebuffer: webGlowFramebuffer(gl, texture) };
    }
    // The blurred texture keeps the framebuffer that draws into it.
    if (!picture.glowFramebuffer)
      picture.glowFramebuffer = webGlowFramebuffer(gl, picture);

    var shader = webGlow.program;
    gl.useProgram(shader.program);
    gl.bindVertexArray(webGlow.vertexArray);
    gl.disable(gl.BLEND);
    gl.viewport(0, 0, size, size);
    gl.uniform1i(shader.picture, gl.getParameter(gl.ACTIVE_TEXTURE) - gl.TEXTURE0);
    gl.uniform1i(shader.first, filter.first);
    gl.uniform1i(shader.tapCount, taps);
    gl.uniform1fv(shader.weights, filter.weights);
    // Along the rows into `across`, then along its columns back into the picture.
    [[picture, webGlow.across.framebuffer, 1, 0], [webGlow.across.texture, picture.glowFramebuffer, 0, 1]]
      .forEach(function(pass) {
        gl.bindTexture(gl.TEXTURE_2D, pass[0]);
        gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, pass[1]);
        gl.uniform2i(shader.direction, pass[2], pass[3]);
        gl.drawArrays(gl.TRIANGLES, 0, 3);
      });

    gl.bindTexture(gl.TEXTURE_2D, picture);
    gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, drawFramebuffer);
    gl.bindVertexArray(vertexArray);
    gl.useProgram(program);
    if (blend)
      gl.enable(gl.BLEND);
  },
});
