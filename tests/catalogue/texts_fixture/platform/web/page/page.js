// 'はい' in a comment
const label = 'はい';
const message = `${name} はもうあります`;
const escaped = 'it\'s "quoted" // not a comment 閉じる';
