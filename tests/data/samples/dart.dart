#!/usr/bin/env dart
// Fetches a release list and prints a short summary.
library release_notes;

import 'dart:convert' show jsonDecode, utf8;
import 'package:http/http.dart' as http hide Client;
export 'src/version.dart';

part 'src/format.dart';

/// A single tagged release.
class Release {
  final String tag;
  final int downloads;
  final DateTime? published;

  const Release(this.tag, {required this.downloads, this.published});

  factory Release.fromJson(Map<String, dynamic> json) => Release(
        json['tag_name'] as String,
        downloads: json['downloads'] ?? 0,
      );

  @override
  String toString() => 'Release($tag, ${downloads ~/ 1000}k downloads)';
}

/* Thresholds are in bytes; /* nested */ comments are fine. */
const int maxBody = 0x10_0000;
const double ratio = 1.5e-3;

Future<List<Release>> fetch(Uri uri) async {
  final response = await http.get(uri);
  if (response.statusCode != 200 || response.body.length > maxBody) {
    throw StateError("bad response: ${response.statusCode}\n");
  }
  final data = jsonDecode(utf8.decode(response.bodyBytes)) as List;
  return [for (final item in data) Release.fromJson(item)];
}

void main(List<String> args) async {
  final pattern = r'^v\d+\.\d+$';
  var releases = await fetch(Uri.parse('https://example.org/releases'));
  outer:
  for (var r in releases) {
    for (var i = 0; i < args.length; i++) {
      if (!RegExp(pattern).hasMatch(r.tag) || args[i] == r.tag) continue outer;
    }
    print('''
Tag:       ${r.tag}
Downloads: $r
''');
  }
}
