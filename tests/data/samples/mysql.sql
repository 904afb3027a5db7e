# Shop schema for MySQL 8
-- settings for this session
SET NAMES utf8mb4;
SET @@session.sql_mode = 'STRICT_TRANS_TABLES', @batch := 500;

CREATE TABLE IF NOT EXISTS `order items` (
  `id` BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  `sku` VARCHAR(32) CHARACTER SET ascii NOT NULL,
  `price` DECIMAL(10,2) NOT NULL DEFAULT 0.00,
  `flags` BIT(8) DEFAULT b'00000001',
  `payload` JSON,
  `state` ENUM('new', 'paid', 'sent') NOT NULL DEFAULT 'new',
  `created` DATETIME DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`),
  UNIQUE KEY `uq_sku` (`sku`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 /*!80016 COLLATE=utf8mb4_0900_ai_ci */;

INSERT INTO `order items` (sku, price, payload)
VALUES ('A-1', 9.99, '{"colour": "red"}'),
       ("B-2", 1.5e2, JSON_OBJECT('size', 42))
ON DUPLICATE KEY UPDATE price = VALUES(price);

SELECT /*+ MAX_EXECUTION_TIME(1000) */ sku,
       payload->>'$.colour' AS colour,
       DATE_FORMAT(created, '%Y-%m-%d') AS day,
       IFNULL(price, 0) * 1.2 AS gross,
       _utf8mb4'It\'s here' AS note, 0x4D7953514C AS raw
  FROM `order items`
 WHERE sku REGEXP '^[A-Z]' AND price DIV 2 > 3 XOR flags = 1
 ORDER BY created DESC
 LIMIT 10 OFFSET 20;

DELIMITER $$
CREATE PROCEDURE bump_prices(IN pct INT)
BEGIN
  DECLARE done INT DEFAULT FALSE;
  IF pct > 0 THEN
    UPDATE `order items` SET price = ROUND(price * (1 + pct / 100), 2);
  ELSEIF pct IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'pct is null';
  END IF;
  SELECT ROW_COUNT() INTO @changed;
END$$
DELIMITER ;

CALL bump_prices(5);
SHOW VARIABLES LIKE 'max_connections';
