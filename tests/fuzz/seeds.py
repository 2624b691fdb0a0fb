#!/usr/bin/python3
"""Writes the seed corpora (corpus/<target>/) and the regression inputs of
faults once found (regressions/<target>/). Run from anywhere; rerun after
changing a seed. Needs only the Python standard library and sqlite3."""
import io, os, shutil, sqlite3, struct, sys, tempfile, zipfile, zlib

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))

cleared = set()

def put(kind, target, name, data):
    d = os.path.join(here, kind, target)
    # A target's seeds are rewritten whole; seeds of targets written elsewhere stay.
    if kind == 'corpus' and target not in cleared:
        shutil.rmtree(d, ignore_errors=True)
        cleared.add(target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), 'wb') as f:
        f.write(data if isinstance(data, bytes) else data.encode())

def nested(levels, mixed):
    o, c = '', ''
    for i in range(levels):
        obj = mixed and i % 2 == 1
        o += '{"k":' if obj else '['
        c = ('}' if obj else ']') + c
    return o + '1' + c

# Inputs the fuzzer found are kept as they came; only what this script writes is rewritten.

# JSON: templates, materials, configurations.
put('corpus', 'Json', 'template.json', '{"name":"Holder","active":true,"layer":5,"transform":{"position":[1,2,3]},'
    '"components":[{"type":"Tests.Holder","fields":{"target":{"ref":"A/B"},"list":[1,2.5,"x",null]}}],'
    '"children":[{"name":"A","children":[{"name":"B"}]}]}')
put('corpus', 'Json', 'material.json', '{"shader":"Unlit/Color","properties":{"_Color":[1,0,0,1]},"keywords":["A"],"renderQueue":3000}')
put('corpus', 'Json', 'jupiter.json', '{"GRSJd": 2460000.5, "GRSLongitude": 70.5, "GRSDrift": 0.1}')
put('corpus', 'Json', 'values.json', '[true,false,null,-0,1e308,"\\u00e9\\ud83d\\ude00",{"":{}}]')
put('corpus', 'Json', 'deep.json', nested(40, True))
put('regressions', 'Json', 'deep-arrays-70000.json', nested(70000, False))
put('regressions', 'Json', 'deep-mixed-30000.json', nested(30000, True))
put('regressions', 'Json', 'jupiter-drift-1e308.json', '{"GRSDrift": 1e308}')

# Strings files: the good fixtures of the translation tables.
src = os.path.join(root, 'tests', 'fixtures', 'strings')
for name in sorted(os.listdir(src)):
    p = os.path.join(src, name)
    if os.path.isfile(p) and os.path.getsize(p) < 4096:
        put('corpus', 'Strings', name, open(p, 'rb').read())

# Zip archives.
def archive(entries, compression=zipfile.ZIP_DEFLATED):
    b = io.BytesIO()
    with zipfile.ZipFile(b, 'w', compression) as z:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name)
            info.compress_type = compression
            if mode is not None:
                info.create_system = 3
                info.external_attr = mode << 16
            z.writestr(info, data)
    return b.getvalue()
put('corpus', 'Zip', 'plain.zip', archive([('a.txt', 'hello', None), ('sub/b.txt', 'b' * 100, None)]))
put('corpus', 'Zip', 'stored.zip', archive([('x/y/z.bin', bytes(range(256)), None)], zipfile.ZIP_STORED))
put('corpus', 'Zip', 'hostile-names.zip', archive([('../up.txt', 'u', None), ('/abs.txt', 'a', None),
    ('d/../../up2.txt', 'u', None), ('settings.ini', 'i', None), ('d/', '', None)]))
put('corpus', 'Zip', 'link.zip', archive([('link', '/tmp', 0o120777), ('link/x.txt', 'x', None)]))
put('regressions', 'Zip', 'over-the-total-limit.zip', archive([('d/%d.bin' % i, bytes(900 * 1024), None) for i in range(6)]))

# Images.
def chunk(t, data):
    return struct.pack('>I', len(data)) + t + data + struct.pack('>I', zlib.crc32(t + data) & 0xffffffff)
def png(w, h, ctype, depth, rows, extra=b'', interlace=0):
    raw = b''.join(b'\0' + r for r in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, depth, ctype, 0, 0, interlace)) +
            extra + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
put('corpus', 'Image', 'rgb.png', png(3, 2, 2, 8, [bytes(range(9)), bytes(range(9, 18))]))
put('corpus', 'Image', 'rgba16.png', png(2, 2, 6, 16, [bytes(range(16)), bytes(range(16, 32))]))
put('corpus', 'Image', 'grey.png', png(4, 1, 0, 8, [b'\x00\x40\x80\xff']))
put('corpus', 'Image', 'palette-trns.png', png(2, 2, 3, 8, [b'\x00\x01', b'\x01\x00'],
    chunk(b'PLTE', b'\x0a\x14\x1e\xc8\x64\x32') + chunk(b'tRNS', b'\xff\x07')))
put('corpus', 'Image', 'red.png', open(os.path.join(root, 'tests/fixtures/rendering/Textures/red.png'), 'rb').read())
images = os.path.join(root, 'tests', 'fixtures', 'images')
for name in sorted(os.listdir(images)):
    put('regressions', 'Image', name, open(os.path.join(images, name), 'rb').read())
# A baseline JPEG of 8x8 grey, written by hand: tables, frame, scan, end.
def jpeg_seed():
    q = bytes([1] * 64)
    dqt = b'\xff\xdb' + struct.pack('>H', 67) + b'\x00' + q
    sof = b'\xff\xc0' + struct.pack('>HBHHB', 11, 8, 8, 8, 1) + b'\x01\x11\x00'
    # DC table: one code of length 1 for category 0; AC table: one code of length 1 for EOB.
    dht = b'\xff\xc4' + struct.pack('>H', 2 + 17 + 1 + 17 + 1) + b'\x00' + bytes([1] + [0] * 15) + b'\x00' + \
          b'\x10' + bytes([1] + [0] * 15) + b'\x00'
    sos = b'\xff\xda' + struct.pack('>HB', 8, 1) + b'\x01\x00' + b'\x00\x3f\x00'
    return b'\xff\xd8' + dqt + sof + dht + sos + b'\x00' + b'\xff\xd9'
put('corpus', 'Image', 'grey8.jpg', jpeg_seed())

# Formatters: jd, value (doubles), year, month, day (int32), hour, minute (int8),
# offset (int16), style (uint8), then NUL-separated number format, date pattern, composite.
def fmt(jd, value, y, m, d, h, mi, off, style, number, pattern, composite):
    return struct.pack('<ddiiibbhB', jd, value, y, m, d, h, mi, off, style) + \
        '\0'.join([number, pattern, composite]).encode()
put('corpus', 'Format', 'now.bin', fmt(2460000.25, 12.345, 2024, 7, 1, 13, 5, 60, 2, 'F2', 'dddd d MMMM yyyy HH:mm', '{0,8:0.00} {1} {2}'))
put('corpus', 'Format', 'custom.bin', fmt(1356538.5, -0.5, -998, 1, 1, 0, 0, 0, 3, '#,##0.0#;(0)', "yyyy'-'MM'-'dd'T'HH':'mm':'ss zzz", '{{{0:E3}}}'))
put('corpus', 'Format', 'general.bin', fmt(5373484.5, 1e-5, 9999, 12, 31, 23, 59, -720, 1, 'G17', 'ddd, dd MMM yyyy', '{2,-5}|{1:D4}'))
put('regressions', 'Format', 'carry-recursion-jd.bin', fmt(499930346.514, 0, 2024, 1, 1, 0, 0, 0, 0, 'F', 'd', '{0}'))
put('regressions', 'Format', 'month-zero.bin', fmt(float('nan'), float('inf'), -2147483648, 0, -2147483648, 0, 0, 0, 0, 'N', 'dddd MMM', '{0}'))
put('regressions', 'Format', 'huge-alignment.bin', fmt(2451545.0, 1, 2000, 1, 1, 0, 0, 0, 0, 'F', 'd', '{0,2000000000}'))

# Settings files.
def db(statements):
    with tempfile.TemporaryDirectory() as t:
        p = os.path.join(t, 's.sqlite')
        c = sqlite3.connect(p)
        for s in statements:
            c.execute(s)
        c.commit()
        c.close()
        return open(p, 'rb').read()
own = 'CREATE TABLE entries (container TEXT NOT NULL, key TEXT NOT NULL, type INTEGER NOT NULL, value, PRIMARY KEY (container, key))'
put('corpus', 'Settings', 'own.sqlite', db([own, "INSERT INTO entries VALUES ('', 'launches', 0, 4)",
    "INSERT INTO entries VALUES ('', 'language', 2, 'de')", "INSERT INTO entries VALUES ('x', 'f', 1, 0.5)"]))
put('corpus', 'Settings', 'empty', b'')
put('regressions', 'Settings', 'foreign-entries.sqlite', db(['CREATE TABLE entries (id INTEGER PRIMARY KEY, payload TEXT)']))
put('regressions', 'Settings', 'not-a-database.sqlite', b'x' * 4096)

# The star field: a star index with a repeated id, and a mesh of one star quad with its point list.
ints = lambda *v: struct.pack('<%di' % len(v), *v)
put('corpus', 'StarData', 'index', ints(2, 2, 1, 5, 6, 5))
put('corpus', 'StarData', 'empty-index', ints(0))
def star_mesh():
    corners = [(-1, -1), (-1, 1), (1, -1), (1, 1)]
    head = b'NXMESH' + struct.pack('<H', 1) + struct.pack('<III', 4, 1 | 8 | 16, 2)
    head += struct.pack('<II', 5, 1) + struct.pack('<II', 0, 6) + struct.pack('<6f', 0, 0, 0, 1, 1, 1)
    body = b''.join(struct.pack('<3f', 0.0, 0.6, 0.8) for _ in corners)
    body += b''.join(struct.pack('<3f', 4 * x, 4 * y, 1.5) for x, y in corners)
    body += b''.join(struct.pack('<2f', 0.5 * (x > 0), 0.25 * (y > 0)) for x, y in corners)
    body += b''.join(struct.pack('<2f', 4 * x, 4 * y) for x, y in corners)
    body += struct.pack('<I', 0) + struct.pack('<6I', 0, 1, 2, 2, 1, 3)
    return head + body
put('corpus', 'StarData', 'star.mesh', star_mesh())

# Texture files: the first byte picks the reader (even DDS, odd PVR) and the wanted size.
def dds(fourcc, side, levels):
    head = struct.pack('<7I', 124, 0x000A1007, side, side, 0, 0, levels) + b'\0' * 44
    head += struct.pack('<8I', 32, 0x4, struct.unpack('<I', fourcc)[0], 0, 0, 0, 0, 0)
    head += struct.pack('<5I', 0x401008, 0, 0, 0, 0)
    data, s = b'', side
    for _ in range(levels):
        data += b'\x55' * (max(1, s // 4) ** 2 * (8 if fourcc == b'DXT1' else 16))
        s //= 2
    return b'DDS ' + head + data
put('corpus', 'TextureFile', 'dxt1.dds', b'\x06' + dds(b'DXT1', 8, 2))
put('corpus', 'TextureFile', 'dxt5.dds', b'\x04' + dds(b'DXT5', 4, 1))
def pvr(format_id, side, levels):
    head = struct.pack('<IIQIIIIIIIII', 0x03525650, 0, format_id, 0, 0, side, side, 1, 1, 1, levels, 0)
    return head + b'\x33' * sum(max(8, (side >> i) ** 2 // 2) for i in range(levels))
put('corpus', 'TextureFile', 'etc1.pvr', b'\x07' + pvr(6, 8, 2))

# Links: the grammar's table, "from" parameters, select numbers and hand-over lines.
for i, link in enumerate([
        'noctilo2://select/typeID=1&objectID=2&jd=2451545.5', 'noctilo2://show/calendar', 'noctilo2://show',
        'self://show/vuvoved', 'https://www.example.com/x/app/show/calendar',
        'https://www.example.com/news/some-article-1', 'noctilo2://news/x1', 'select/objectName=Moon', '12345',
        'noctilo2://select-x/1', 'noctilo2://select/typeID={0}&objectID={1}', 'noctilo2://show/calendar?from=push',
        'noctilo2://select/typeID=2&from=widget&objectID=5', 'noctilo2://select/a=1&from=p&b=from=p&',
        'noctilo2://select/typeID=2&objectID=5&jd=.', 'noctilo2://select/type=planet&objectID=4294967301',
        'noctilo2://select/eventID=a|b-c&jd=2460000', 'noctilo2://authorize/code=x#access_token=y',
        'link noctilo2://show/search', 'shortcut opensearch', 'raise']):
    put('corpus', 'Links', 'link%02d.txt' % i, link)

# House-ads answers: the "adUnits" array with each kind of unit and broken fields.
put('corpus', 'AdUnits', 'units.json', '[{"id":"u1","ads":[{"type":"text","id":"a1","title":"T","text":"x",'
    '"targetUrl":"https://example.org","expirationDate":"2030-01-01T00:00:00Z"},{"type":"image","id":"a2",'
    '"image":{"url":"https://example.org/a.png","width":10,"height":5}}]},{"id":"u2","ads":[]}]')
put('corpus', 'AdUnits', 'broken.json', '[{"id":null},{"ads":{}},{"id":"u","ads":[{"type":7},{"type":"video"}]},1,"x"]')

# Calendar changes feed pages: changes, removals, repeated ids and bad nodes.
put('corpus', 'CalendarFeed', 'page.json', '{"data":{"eventsChangesFeed":{"totalCount":3,"offset":0,"edges":['
    '{"cursor":"c1","node":{"id":"full-moon-2026-03-03","type":"FullMoon","startDate":"2026-03-03T11:38:00+00:00",'
    '"endDate":null,"objects":[{"type":"Planet","id":10}],"contentL10nTags":{"name":"eventName_FullMoon"}}},'
    '{"cursor":"c2","removed":true,"node":{"id":"x","type":"NewMoon","startDate":"2026-03-19T01:23:00Z"}},'
    '{"cursor":"c3","node":{"id":"full-moon-2026-03-03","type":"fullmoon","startDate":"2026-03-03T11:38:00-05:30",'
    '"endDate":"2026-03-03T12:00:00+14:00"}}]}}}')
put('corpus', 'CalendarFeed', 'broken.json', '{"data":{"eventsChangesFeed":{"totalCount":"a","offset":0,"edges":'
    '[null,{"node":{"id":"","type":"Nope","startDate":"2026-13-45T99:00:00Z"}},{"node":{"startDate":1e400}}]}}}')

# News changes feed pages: a full node, a removal, a repeated id, wrongly typed fields and bad pictures.
put('corpus', 'NewsFeed', 'page.json', '{"data":{"newsChangesFeed":{"totalCount":3,"offset":0,"edges":['
    '{"cursor":"c1","node":{"id":"n1","date":"2025-06-24T00:00:00.000Z","evergreen":true,"tags":["Mars"],'
    '"topics":[{"id":"t","content":{"title":"P","description":"D"}}],"events":[{"id":"e1"}],'
    '"skyObjects":[{"__typename":"Planet","id":"5"}],"copyright":{"author":"A","url":"u"},'
    '"buttons":[{"title":"B","url":"self://quiz/abc","node":{"__typename":"Quiz","id":"abc"}}],'
    '"content":{"title":"T","text":"# T","readingTime":3},"image":{"id":"i","content":{"sourceUrl":"http://x/",'
    '"thumbnails":[{"fileName":"a.jpg","width":2,"height":1}]}},"textImages":[null,{"id":"j"}],'
    '"textBannersItems":[{"__typename":"Quiz","id":"q","content":{"image":null}},{"__typename":"Video"}]}},'
    '{"cursor":"c2","removed":true,"node":{"id":"n2"}},'
    '{"cursor":"c3","node":{"id":"n1","content":{"title":"again"},"skyObjects":null}}]}}}')
put('corpus', 'NewsFeed', 'broken.json', '{"data":{"newsChangesFeed":{"totalCount":"2","offset":0,"edges":['
    '{"cursor":"a","node":{"id":"n1","tags":"Mars","content":{}}},{"node":{"id":"n2","content":[]}},'
    '{"node":{"id":"n3","content":{"readingTime":"x"},"skyObjects":{}}},{"cursor":"d","node":{"id":""}}]}}}')

# The gallery: tags, folders and folder views, picture documents, a media-list edge.
put('corpus', 'Gallery', 'tags.json', '{"rows":[{"key":"moon","id":"folder_2_moon/craters"},{"key":"sun","id":"folder_2_a b"}]}')
put('corpus', 'Gallery', 'folders.json', '{"rows":[{"key":"1","value":"Craters","id":"folder_2_moon/craters"},{"key":2}]}')
put('corpus', 'Gallery', 'folder.json', '{"rows":[{"id":"a"},{"id":"b"}]}')
put('corpus', 'Gallery', 'document.json', '{"_id":"pic","data":{"name":"Moon","description":"d","auto":true,"copyright":"NASA",'
    '"links":[{"href":"https://example.org","rel":"canonical author","title":"t"},{"href":"x"}],'
    '"localization":[{"language":"de","name":"Mond","auto":false}]},'
    '"_attachments":{"320x160":{"content_type":"image/png"},"1024x512":{},"full":{"content_type":"image/../../x"}}}')
put('corpus', 'Gallery', 'edge.json', '{"cursor":"c","node":{"id":"n","shareUrl":"s","copyright":{"author":"a","url":"u"},'
    '"content":{"title":"t","text":"x","auto":false,"mediaItem":{"sourceUrl":"https://cdn/m","thumbnailContentType":"image/jpeg",'
    '"copyright":{"author":"b"},"thumbnails":["/320x200/","640x400",7]}}}}')

# GraphQL answers: data for each tag the harness asks, errors with paths, a
# persisted-query refusal, no data, and a document deeper than the limit.
put('corpus', 'GraphQLAnswer', 'data.json', '{"data":{"satellites":[{"__typename":"Satellite","id":25544}],'
    '"skyObjectsChangesFeed":{"totalCount":1,"offset":0,"edges":[]},"newsChangesFeed":null,"quizzes":{"edges":[]}}}')
put('corpus', 'GraphQLAnswer', 'errors.json', '{"data":null,"errors":[{"message":"no","path":["quizzes",0],'
    '"extensions":{"code":"BAD_USER_INPUT"}},{"message":7},"x"]}')
put('corpus', 'GraphQLAnswer', 'persisted.json', '{"errors":[{"message":"PersistedQueryNotFound"}]}')
put('corpus', 'GraphQLAnswer', 'scalar.json', '[1,2.5e300,"a",true,null]')
put('regressions', 'GraphQLAnswer', 'deep-mixed-20000.json', '{"data":{"satellites":' + nested(20000, True) + '}}')

# Sky-object answers: a changes page with each kind, removals and repeats; an
# element update; a search; a fetch of many.
star = '{"__typename":"Star","id":%d,"name":"S","ra":"1.5","dec":-2,"magnitude":1e308,"constellations":[{"id":1}]}'
put('corpus', 'SkyObjectsFeed', 'page.json', '{"data":{"skyObjectsChangesFeed":{"totalCount":"6","offset":0,"edges":['
    '{"cursor":"a","node":' + star % 1 + '},{"cursor":"b","removed":true,"node":{"__typename":"Comet","id":9}},'
    '{"cursor":"c","node":{"__typename":"Constellation","id":2,"constellationType":"Zodiac","starPairs":'
    '[{"fromStar":{"id":1},"toStar":{"id":"2"}}]}},{"cursor":"d","node":{"__typename":"Satellite","id":25544,'
    '"noradId":"25544","elements":{"tle1":"1","tle2":"2","min":"2026-01-01T00:00:00Z"}}},'
    '{"cursor":"e","node":' + star % 1 + '},{"cursor":"f","node":{"__typename":"DeepSpace","id":3,'
    '"deepSpaceType":"Galaxy","deepSpaceCatalogs":{"NGC":"224"}}}]}}}')
put('corpus', 'SkyObjectsFeed', 'elements.json', '{"data":{"satellites":[{"id":1,"elements":{"tle1":"a","tle2":"b"}}],'
    '"comets":[{"id":5,"ephemerisElements":{"JD":1,"EC":0.5,"QR":1,"IN":2,"OM":3,"W":4,"Tp":5,"N":6,"MA":7,"TA":8,'
    '"A":9,"AD":10,"PR":"NaN"}}],"dwarfs":"none"}}')
put('corpus', 'SkyObjectsFeed', 'search.json', '{"data":{"searchSkyObjects":{"bookmark":"b","nodes":[' + star % 4 +
    ',{"__typename":"Asteroid","id":5}]},"getSkyObjects":[null,' + star % 6 + '],"getSkyObject":' + star % 7 + '}}')
put('corpus', 'SkyObjectsFeed', 'bad-numbers.json', '{"data":{"skyObjectsChangesFeed":{"totalCount":1e10,'
    '"offset":-1,"edges":[{"node":{"__typename":"Star","id":2147483648,"ra":"Infinity"}}]}}}')

# Satellite answers: a category page, the master categories, a search and a list.
sat = ('{"__typename":"Satellite","id":25544,"name":"ISS","noradId":"25544","elements":{"tle1":'
       '"1 25544U 98067A   18001.52616898  .00001773  00000-0  34051-4 0  9993","tle2":'
       '"2 25544  51.6432 104.6425 0003265 283.3637 184.0469 15.54190409 92743"}}')
put('corpus', 'SatelliteAnswer', 'category.json', '{"id":"main","content":{"name":"Brightest"},"satellites":'
    '{"totalCount":40,"edges":[{"cursor":"c0","node":' + sat + '},{"cursor":"c1","node":7}]}}')
put('corpus', 'SatelliteAnswer', 'categories.json', '[{"id":"visual","content":{"name":"Visual"},"categories":'
    '[{"id":"main-v-5","satellites":{"totalCount":1e10}},{"name":"no id"},5]},{"satellites":{"totalCount":-3}}]')
put('corpus', 'SatelliteAnswer', 'search.json', '{"bookmark":"b","satellites":[' + sat + ',null]}')
put('corpus', 'SatelliteAnswer', 'list.json', '[' + sat + ',' + sat + ']')

# Asset bundles: zip archives with a manifest, stored and deflated entries, a
# template, and records whose sizes lie.
def bundle(entries, compression=zipfile.ZIP_DEFLATED):
    b = io.BytesIO()
    with zipfile.ZipFile(b, 'w', compression) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name)
            info.compress_type = compression
            z.writestr(info, data)
    return b.getvalue()
def claim(data, name, size):
    # Sets the uncompressed size of `name` in its local and its central record.
    data = bytearray(data)
    n = name.encode()
    for signature, name_at, size_at in ((b'PK\x03\x04', 30, 22), (b'PK\x01\x02', 46, 24)):
        at = data.find(signature)
        while at >= 0:
            if data[at + name_at:at + name_at + len(n)] == n:
                data[at + size_at:at + size_at + 4] = struct.pack('<I', size)
            at = data.find(signature, at + 4)
    return bytes(data)
def manifest(assets):
    return '{"assets":[' + ','.join('{"name":"%s","type":"%s","file":"%s"}' % a for a in assets) + ']}'
listed = manifest([('Info', 'TextAsset', 'info.txt'), ('Prefab', 'TextAsset', 'prefab.json'),
                   ('Red', 'Texture2D', 'red.png'), ('Cloud', 'Mesh', 'cloud.mesh')])
files = [('manifest.json', listed), ('info.txt', 'hello'), ('prefab.json', '{"name":"P","layer":5,"children":[{}]}'),
         ('red.png', png(1, 1, 2, 8, [b'\xff\x00\x00'])), ('cloud.mesh', star_mesh())]
put('corpus', 'AssetBundle', 'deflated.bundle', bundle(files))
put('corpus', 'AssetBundle', 'stored.bundle', bundle(files, zipfile.ZIP_STORED))
put('corpus', 'AssetBundle', 'claims-a-gib.bundle', claim(bundle(files[:2], zipfile.ZIP_STORED), 'info.txt', 1 << 30))
put('corpus', 'AssetBundle', 'holds-more.bundle',
    claim(bundle([files[0], ('info.txt', bytes(1 << 20))]), 'info.txt', 1024))
put('corpus', 'AssetBundle', 'bad-manifest.bundle', bundle([('manifest.json', '{"assets":[{"name":5}]}')]))

# Hand-over lines as a later start sends them, and what a stranger might.
for i, line in enumerate([b'link noctilo2://show/search\n', b'shortcut opensearch\n', b'raise\n', b'raise',
                          b'\n', b'ra\0se\n', b'link a\nextra after the line', b'shortcut nope\n',
                          b'link ' + b'x' * 8185 + b'\n', b'link ' + b'x' * 8190 + b'\n']):
    put('corpus', 'HandOver', 'line%02d.bin' % i, line)
