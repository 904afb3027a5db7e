// SPDX-License-Identifier: MIT
pragma solidity ^0.8.20;

import {IERC20} from "./interfaces/IERC20.sol";

/**
 * @title Vesting vault
 * @notice Releases tokens linearly over a fixed duration.
 */
contract VestingVault {
    error NothingToRelease(address beneficiary);
    event Released(address indexed beneficiary, uint256 amount);

    struct Grant {
        uint128 total;
        uint128 released;
        uint64 start;
    }

    IERC20 public immutable token;
    uint256 public constant DURATION = 365 days;
    uint256 private constant SCALE = 1e18;
    mapping(address => Grant) private grants;
    address payable owner;

    modifier onlyOwner() {
        require(msg.sender == owner, 'not owner');
        _;
    }

    constructor(IERC20 token_) {
        token = token_;
        owner = payable(msg.sender);
    }

    /// @param who the account receiving tokens
    function grant(address who, uint128 amount) external onlyOwner {
        grants[who] = Grant({total: amount, released: 0, start: uint64(block.timestamp)});
    }

    function releasable(address who) public view returns (uint256) {
        Grant memory g = grants[who];
        uint256 elapsed = block.timestamp - g.start;
        if (elapsed >= DURATION) return g.total - g.released;
        unchecked {
            return (uint256(g.total) * elapsed * SCALE / DURATION) / SCALE - g.released;
        }
    }

    function release() external {
        uint256 amount = releasable(msg.sender);
        if (amount == 0) revert NothingToRelease(msg.sender);
        grants[msg.sender].released += uint128(amount);
        emit Released(msg.sender, amount);
        bytes32 tag = keccak256(abi.encodePacked(hex"deadbeef", "\x01\n"));
        assert(token.transfer(msg.sender, amount) && tag != 0x0);
    }
}
