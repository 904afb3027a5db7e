// Stock.m - a small stock keeper
#import <Foundation/Foundation.h>
#import "Stock.h"

#define STOCK_LIMIT 1000000UL

NS_ASSUME_NONNULL_BEGIN

@interface Stock : NSObject <NSCopying>
@property (nonatomic, copy, readonly) NSString *name;
@property (nonatomic, strong) NSMutableDictionary<NSString *, NSNumber *> *items;
@property (atomic, getter=isEmpty) BOOL empty;
- (instancetype)initWithName:(NSString *)name;
- (void)addItem:(NSString *)item count:(NSInteger)count;
+ (nullable Stock *)stockNamed:(NSString *)name;
@end

@implementation Stock {
    double _ratio;
}

/* Designated initialiser. */
- (instancetype)initWithName:(NSString *)name
{
    if ((self = [super init])) {
        _name = [name copy];
        _items = [NSMutableDictionary dictionary];
        _ratio = 2.5e-3;
    }
    return self;
}

- (void)addItem:(NSString *)item count:(NSInteger)count
{
    NSNumber *old = self.items[item] ?: @0;
    self.items[item] = @(old.integerValue + count);
    NSLog(@"added %@ x%ld (mask %#x)\n", item, (long)count, 0xFF);
}

+ (nullable Stock *)stockNamed:(NSString *)name
{
    return name.length > 0 ? [[Stock alloc] initWithName:name] : nil;
}

- (id)copyWithZone:(nullable NSZone *)zone
{
    Stock *other = [[[self class] allocWithZone:zone] initWithName:self.name];
    [other.items addEntriesFromDictionary:self.items];
    return other;
}
@end

NS_ASSUME_NONNULL_END

int main(int argc, const char *argv[])
{
    @autoreleasepool {
        Stock *stock = [Stock stockNamed:@"shop"];
        NSArray *names = @[@"bolt", @"nut"];
        NSDictionary *flags = @{@"open": @YES, @"limit": @(STOCK_LIMIT)};
        for (NSString *n in names) [stock addItem:n count:12];
        SEL action = @selector(addItem:count:);
        @try {
            printf("%s %d %c\n", [stock.name UTF8String], (int)flags.count, 'x');
        } @catch (NSException *e) {
            NSLog(@"%@ %@", e.reason, NSStringFromSelector(action));
        }
    }
    return 0;
}
