# Package and development shell for a small C tool.
{ lib
, stdenv
, fetchFromGitHub
, pkg-config
, zlib
, enableTests ? true
, ...
}@args:

let
  version = "1.4.0";
  /* Shared build inputs, also used by the shell below. */
  common = [ zlib ] ++ lib.optional stdenv.isLinux pkg-config;
  mkFlag = name: value: "-D${name}=${if value then "ON" else "OFF"}";
in
stdenv.mkDerivation rec {
  pname = "tinyjson";
  inherit version;

  src = fetchFromGitHub {
    owner = "example";
    repo = pname;
    rev = "v${version}";
    hash = "sha256-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
  };

  patches = [ ./fix-install-path.patch ];
  nativeBuildInputs = [ pkg-config ];
  buildInputs = common;

  cmakeFlags = [
    (mkFlag "TESTS" enableTests)
    "-DCMAKE_BUILD_TYPE=Release"
  ];

  doCheck = enableTests && stdenv.hostPlatform == stdenv.buildPlatform;
  enableParallelBuilding = true;

  postInstall = ''
    mkdir -p $out/share/doc/${pname}
    cp README.md $out/share/doc/${pname}/
    echo "built ''${pname} at ${toString builtins.currentTime}"
  '';

  passthru.tests.version = builtins.length (lib.splitString "." version) == 3;

  meta = with lib; {
    description = "A tiny JSON parser in C";
    homepage = "https://github.com/example/tinyjson";
    license = licenses.mit;
    maintainers = [ ];
    platforms = platforms.unix;
    priority = 10;
    broken = stdenv.isDarwin || (args.zlib or null) == null;
  };
}
